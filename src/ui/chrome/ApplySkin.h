#pragma once

class QWidget;

namespace vantrelo {

// Dresses a borderless window in a skin bitmap (see SkinResources.h for the ids): the bitmap
// becomes its background, drawn unscaled from the top-left corner for the rest of the window's
// life beneath its controls; the window takes the bitmap's size, fixed; and its shape is cut to
// the bitmap's non-white panel (CreateSkinRegion with the top-left pixel's colour). The busy
// pointer shows meanwhile. Applying a skin again replaces the earlier one. An unknown id leaves
// the window as it is, with a warning.
void ApplySkin(QWidget* window, int skinId);

} // namespace vantrelo
