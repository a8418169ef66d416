/*
 * Centres only on the primary screen's full size from GetSystemMetrics, with the work area and
 * other monitors not taken into account.
 */
#include "ui/win32/ScreenPlacement.h"

#include <algorithm>

namespace zelk::ui::win32 {
void CentreOnScreen(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    // Zero size with SWP_NOSIZE keeps the current size; only the position changes.
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zelk::ui::win32
