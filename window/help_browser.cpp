#include "window/help_browser.h"

#include <QTextDocument>

#include "calculator/core/material_tables.h"
#include "window/calculator_names.h"

namespace zolmer {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  QVariant resource = QTextBrowser::loadResource(type, name);
  if (type != QTextDocument::HtmlResource) return resource;
  const QByteArray page = resource.typeId() == QMetaType::QString ? resource.toString().toUtf8()
                                                                  : resource.toByteArray();
  return QString::fromStdString(InsertMaterialTables(page.toStdString()));
}

}  // namespace zolmer
