#pragma once

#include <string>

/// The parts of the benchmark. Each prints its own figures.

void MeasureScene();
void MeasureStart();
void MeasureWindow();
void MeasureRound();
void MeasureRooms();
void MeasureMenus();
void MeasureEndurance();
void MeasureBalance();

/// A figure of this machine, measured in the same run, that other figures are held to a multiple of.
struct Reference {
  std::string name;
  double ms = 0;
};

/// The synthetic scene drawn with every pixel anew, at p99: the game's busiest screen, without the game's logic.
Reference SceneReference();
/// One frame copied and one full-screen blend.
Reference FloorReference();

/// A line of the table: a figure, and whether it keeps to its limit.
void AtMost(const std::string& figure, double value, double limit);
void AtLeast(const std::string& figure, double value, double limit);
/// A figure held to at most `ratio` times the reference.
void AtMostTimes(const std::string& figure, double value, const Reference& reference, double ratio);
/// A figure that has no limit.
void Note(const std::string& figure, double value);
