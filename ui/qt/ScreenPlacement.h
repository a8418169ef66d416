#pragma once

class QRect;
class QWidget;

namespace zelk::ui::qt {

// A top-level widget's outer rectangle, its frame included, as the window
// manager draws it now. QWidget::frameGeometry keeps the frame it last saw
// with a move or a resize, and a window manager may report the frame only
// after both: its window's own is always current.
QRect OuterGeometry(const QWidget& widget);

// Moves a top-level widget to the middle of its screen by its outer
// rectangle: left and top are half the room left over, rounded down, and 0
// where the widget is larger.
void CentreOnScreen(QWidget& widget);

}  // namespace zelk::ui::qt
