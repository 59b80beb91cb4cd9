#include "window/potential_view.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace zolmer {
namespace {

constexpr int kEquipotentialSteps = 10;
constexpr int kPreferredWidth = 480;
constexpr int kPreferredHeight = 240;
constexpr int kMargin = 4;
constexpr int kGroundPlanePixels = 4;

// Colour stops from low to high potential: dark blue, blue, cyan, yellow,
// orange, dark red.
constexpr std::array<std::array<int, 3>, 6> kColourStops{{
    {{0x1a, 0x1a, 0x6e}},
    {{0x1f, 0x5f, 0xd0}},
    {{0x2c, 0xc8, 0xd8}},
    {{0xf0, 0xe4, 0x42}},
    {{0xf2, 0x8c, 0x28}},
    {{0x9c, 0x10, 0x10}},
}};

QRgb ColourAt(double fraction) {
  const double scaled = std::clamp(fraction, 0.0, 1.0) * (kColourStops.size() - 1);
  const auto below = std::min(static_cast<std::size_t>(scaled), kColourStops.size() - 2);
  const double t = scaled - static_cast<double>(below);
  std::array<int, 3> rgb{};
  for (std::size_t c = 0; c < 3; ++c) {
    rgb[c] = static_cast<int>(
        std::lround(kColourStops[below][c] * (1 - t) + kColourStops[below + 1][c] * t));
  }
  return qRgb(rgb[0], rgb[1], rgb[2]);
}

int Level(double fraction) {
  return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 0.999999) * kEquipotentialSteps));
}

QRgb Darker(QRgb colour) { return qRgb(qRed(colour) / 2, qGreen(colour) / 2, qBlue(colour) / 2); }

double StackHeight(const fields::CrossSection& section) {
  double top = 0;
  for (const fields::Layer& layer : section.layers) top += layer.thickness;
  return top;
}

}  // namespace

QImage PotentialImage(const fields::PotentialPicture& picture) {
  QImage image(picture.columns, picture.rows, QImage::Format_RGB32);
  if (picture.columns <= 0 || picture.rows <= 0) return image;
  const auto [low, high] = std::minmax_element(picture.values.begin(), picture.values.end());
  const double range = *high - *low > 0 ? *high - *low : 1.0;
  const auto fraction = [&](int column, int row) {
    return (picture.values[static_cast<std::size_t>(row) * picture.columns + column] - *low) /
           range;
  };
  for (int row = 0; row < picture.rows; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(picture.rows - 1 - row));
    for (int column = 0; column < picture.columns; ++column) {
      const double here = fraction(column, row);
      const int level = Level(here);
      const bool onContour =
          (column + 1 < picture.columns && Level(fraction(column + 1, row)) != level) ||
          (row + 1 < picture.rows && Level(fraction(column, row + 1)) != level);
      line[column] = onContour ? Darker(ColourAt(here)) : ColourAt(here);
    }
  }
  return image;
}

PotentialView::PotentialView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(kPreferredWidth / 2, kPreferredHeight / 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize PotentialView::sizeHint() const { return {kPreferredWidth, kPreferredHeight}; }

void PotentialView::Show(const fields::CrossSection& section,
                         const fields::PotentialPicture& picture) {
  section_ = section;
  picture_ = picture;
  image_ = PotentialImage(picture);
  update();
}

void PotentialView::Clear() {
  section_.reset();
  picture_.reset();
  image_ = QImage();
  update();
}

QRectF PotentialView::PictureRect() const {
  // The picture keeps the cross-section's proportions inside the widget.
  const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const double width = picture_->x1 - picture_->x0;
  const double height = picture_->y1 - picture_->y0;
  if (width <= 0 || height <= 0) return area;
  const double scale = std::min(area.width() / width, area.height() / height);
  QRectF target(0, 0, width * scale, height * scale);
  target.moveCenter(area.center());
  return target;
}

void PotentialView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (!picture_) return;
  const QRectF target = PictureRect();
  painter.drawImage(target, image_);
  PaintSection(painter, target);
}

void PotentialView::PaintSection(QPainter& painter, const QRectF& target) const {
  const fields::PotentialPicture& picture = *picture_;
  const double xScale = target.width() / (picture.x1 - picture.x0);
  const double yScale = target.height() / (picture.y1 - picture.y0);
  const auto toX = [&](double x) { return target.left() + (x - picture.x0) * xScale; };
  const auto toY = [&](double y) { return target.bottom() - (y - picture.y0) * yScale; };

  // Ground planes that the picture reaches, drawn just outside it when it
  // ends at them.
  const QColor metal(0xb0, 0x8d, 0x2a);
  const double stackTop = StackHeight(*section_);
  if (section_->bottomGround && picture.y0 <= 0) {
    painter.fillRect(QRectF(target.left(), toY(0), target.width(), kGroundPlanePixels), metal);
  }
  if (section_->topGround && picture.y1 >= stackTop) {
    painter.fillRect(QRectF(target.left(), toY(stackTop) - kGroundPlanePixels, target.width(),
                            kGroundPlanePixels),
                     metal);
  }
  painter.setClipRect(target);
  // Layer boundaries.
  painter.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DashLine));
  double y = 0;
  for (const fields::Layer& layer : section_->layers) {
    y += layer.thickness;
    painter.drawLine(QPointF(target.left(), toY(y)), QPointF(target.right(), toY(y)));
  }
  // Conductors; an infinitely thin one is drawn two pixels thick.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(metal);
  for (const fields::Conductor& conductor : section_->conductors) {
    const double top = toY(conductor.y + conductor.thickness);
    const double bottom = toY(conductor.y);
    const double height = std::max(bottom - top, 2.0);
    painter.drawRect(QRectF(toX(conductor.x), bottom - height, conductor.width * xScale, height));
  }
}

}  // namespace zolmer
