// The whole widget toolkit in one include.
#pragma once

#include "engine/ui/action.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/grid.h"
#include "engine/ui/icon.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
