#pragma once

namespace content {

/// Panels, buttons, bars and icons of the interface. Sprite names start with "ui/" and "icon/".
/// Panel and button sprites carry a border for slicing, so they stretch to any size with 16-pixel
/// round corners.
void AddUiArt();

}  // namespace content
