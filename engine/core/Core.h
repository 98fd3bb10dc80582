#pragma once
// Everything of the engine core at once: objects and components, scenes, time, routines, the
// frame driver, start-up hooks, the main-thread queue and the log.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Boot.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
