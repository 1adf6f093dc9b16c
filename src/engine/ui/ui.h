// The whole widget toolkit in one include.
//
// A screen in short:
//   - one object with a UIRoot holds the screens (a second root with
//     drawBehindWorld set holds full-screen backgrounds);
//   - each screen's panel is an object under the root, at the origin while
//     open; TweenPosition on it slides it (from (0, 1600, 0) is above the
//     screen), TweenAlpha on a widget fades it and everything below it;
//   - widgets are components on objects: SpriteWidget (pictures, nine-sliced
//     cards with Theme::Get().card), Label (text; MakeLabel adds the theme's
//     fallback faces), Slider, ParticleEffect, ClipPanel + ScrollView, and
//     Grid for layout; the builders in theme.h make the usual ones;
//   - a Button on a widget's object runs (target, operation) actions through
//     InvokeByName, so templates copy safely;
//   - set blocksPointer on a dialog's backdrop so presses around its buttons
//     do not reach the sheet;
//   - anchors pin widgets to the visible edges on tall and wide screens.
// The frame loop's calls are listed in ui_system.h.
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/focus.h"
#include "engine/ui/grid.h"
#include "engine/ui/icon.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/text_fit_group.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
