#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/scene/scene.h"

/// What every test can do with the engine. A test has its own process, scene and data folder, a fixed seed, and
/// fails on any guarded error that it did not take with `TakeGuardedErrors`.

void StepFrames(int frames = 1);
/// Runs game time at 30 frames a second.
void StepSeconds(double seconds);
/// Runs frames, in step with real time, until the condition holds: for work done by other threads or processes.
[[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double realSeconds = 30);

/// The instance of that name that a screen has built ahead: inactive at the top of the scene, not yet woken.
Ref<Object> WaitingInstance(std::string_view name);
/// Builds a flat template that uses no sprites.
Ref<Object> BuildFromXml(std::string_view xml);
/// A press and a release in the middle of an object, through the input path.
void TapObject(const Ref<Object>& object);
/// A drag between two points of the world, over ten frames.
void DragAcross(Vec2 from, Vec2 to);

/// A folder of this test's own; the device's data folders lie inside it.
const std::filesystem::path& TestFolder();
