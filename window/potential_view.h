#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

#include "fields/cross_section.h"
#include "fields/solver.h"

namespace zolmer {

// The potential of a solution as a colour map, row 0 of the picture at the
// bottom of the image, with darker equipotential lines every tenth of the
// range.
QImage PotentialImage(const fields::PotentialPicture& picture);

// Shows a cross-section over the colour map of its potential: the dielectric
// layers' boundaries, the ground planes and the conductors, drawn to scale.
class PotentialView : public QWidget {
 public:
  explicit PotentialView(QWidget* parent = nullptr);

  void Show(const fields::CrossSection& section, const fields::PotentialPicture& picture);
  void Clear();
  bool HasPicture() const { return picture_.has_value(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PictureRect() const;
  void PaintSection(class QPainter& painter, const QRectF& target) const;

  std::optional<fields::CrossSection> section_;
  std::optional<fields::PotentialPicture> picture_;
  QImage image_;
};

}  // namespace zolmer
