#pragma once

#include <QIcon>

#include <string_view>

namespace zolmer {

// A small picture of a board structure kind ("diff-gcpw"): its reference
// planes, dielectric, strips, coplanar grounds and solder mask, for the
// structure list.
QIcon StructureIcon(std::string_view kind);

}  // namespace zolmer
