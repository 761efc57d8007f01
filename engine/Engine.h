#pragma once
// Everything a game component needs from the engine core, in one include.
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Vec.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TimedTask.h"
