#include "ui/qt/ScreenPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zelk::ui::qt {

QRect OuterGeometry(const QWidget& widget) {
    if (const QWindow* window = widget.windowHandle()) return window->frameGeometry();
    return widget.frameGeometry();
}

void CentreOnScreen(QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = OuterGeometry(widget).size();
    const QPoint place(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                       area.y() + std::max(0, (area.height() - outer.height()) / 2));
    // A shown window is placed by its current frame, for the reason above;
    // one not shown yet has none.
    if (QWindow* window = widget.windowHandle(); window && window->isVisible()) {
        window->setFramePosition(place);
    } else {
        widget.move(place);
    }
}

}  // namespace zelk::ui::qt
