#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class Json;
struct RowField;
using RowFields = std::vector<RowField>;

/// Base of the row types of the game tables. Each has its name in the schema as `kName`, and lists its fields in
/// `RowFields Fields()`. Rows are plain values: `RewardItem{.type = "Coin", .count = 5}`.
struct GameDataParent {
  /// Rows are filled through their `Fields`, never from a key-value table.
  void SetData(const Json&) {}
};

/// A named field of one row, through which the table reader fills it.
struct RowField {
  /// A field that holds a row, or an array of rows.
  struct Nested {
    std::string_view type;
    bool isArray;
    /// The fields of the next row to fill.
    std::function<RowFields()> next;
  };

  template <class T>
  RowField(std::string_view fieldName, T& field) : name(fieldName), target(&field) {}
  template <std::derived_from<GameDataParent> Row>
  RowField(std::string_view fieldName, Row& row)
      : name(fieldName), target(Nested{Row::kName, false, [&row] { return row.Fields(); }}) {}
  template <std::derived_from<GameDataParent> Row>
  RowField(std::string_view fieldName, std::vector<Row>& rows)
      : name(fieldName), target(Nested{Row::kName, true, [&rows] { return rows.emplace_back().Fields(); }}) {}

  std::string_view name;
  std::variant<int*, float*, std::string*, std::vector<int>*, std::vector<float>*, std::vector<std::string>*, Nested>
      target;
};
