#pragma once

#include <QPixmap>

// The small pictures the timetable windows draw, made once on first use:
// the 128 x 128 marble tile of the backgrounds and the 32 x 32 key that
// marks a locked lesson.
namespace pictures {
[[nodiscard]] const QPixmap& MarbleTexture();
[[nodiscard]] const QPixmap& KeyIcon();
}  // namespace pictures
