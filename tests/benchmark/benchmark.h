#pragma once

#include <string>

/// The parts of the benchmark. Each prints its own figures.

void MeasureStart();
void MeasureWindow();
void MeasureRound();
void MeasureRooms();
void MeasureMenus();
void MeasureEndurance();
void MeasureBalance();

/// A line of the table: a figure, and whether it keeps to its limit.
void AtMost(const std::string& figure, double value, double limit);
void AtLeast(const std::string& figure, double value, double limit);
/// A figure that has no limit.
void Note(const std::string& figure, double value);
