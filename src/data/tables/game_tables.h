#pragma once

#include <algorithm>
#include <any>
#include <map>
#include <memory>

#include "core/singleton.h"
#include "data/tables/table_rows.h"

class TableReader;

/// The game's balancing data. A table is read on its first request and then kept for the whole run, so pointers to its
/// rows stay valid. One that cannot be read has no rows, and is tried again on every request. Main thread only.
///
///     const OpenBoxData* box = TableDataMannager::instance().GetTableOneRowData<OpenBoxData>(
///         [&](const OpenBoxData& row) { return row.level == level; });
class TableDataMannager : public SingleSysObj<TableDataMannager> {
 public:
  template <class Row>
  using Predicate = std::type_identity_t<std::function<bool(const Row&)>>;

  template <class Row>
  const std::vector<Row>& GetTableRowDatas(const std::string& name = Row::kName) {
    static const std::vector<Row> none;
    const std::vector<Row>* rows = GetTableData<Row>(name);
    return rows ? *rows : none;
  }

  /// Copies of the matching rows, in table order.
  template <class Row>
  std::vector<Row> GetTableRowDatas(const std::string& name, const Predicate<Row>& matches) {
    std::vector<Row> found;
    if (matches) std::ranges::copy_if(GetTableRowDatas<Row>(name), std::back_inserter(found), matches);
    return found;
  }
  template <class Row>
  std::vector<Row> GetTableRowDatas(const Predicate<Row>& matches) {
    return GetTableRowDatas<Row>(Row::kName, matches);
  }

  /// The first matching row, or null.
  template <class Row>
  const Row* GetTableOneRowData(const std::string& name, const Predicate<Row>& matches) {
    const std::vector<Row>& rows = GetTableRowDatas<Row>(name);
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? nullptr : &*found;
  }
  template <class Row>
  const Row* GetTableOneRowData(const Predicate<Row>& matches) {
    return GetTableOneRowData<Row>(Row::kName, matches);
  }

  /// Null when the table cannot be read.
  template <class Row>
  const std::vector<Row>* GetTableData(const std::string& name) {
    if (!readTableData.contains(name)) {
      std::vector<Row> rows;
      if (!Read(name, RowField(name, rows))) return nullptr;
      readTableData[name] = std::move(rows);
    }
    return std::any_cast<std::vector<Row>>(&readTableData[name]);
  }

 private:
  void InitConfig();
  bool Read(const std::string& name, const RowField& rows);

  std::shared_ptr<const TableReader> m_Reader;
  std::map<std::string, std::any> readTableData;
};
