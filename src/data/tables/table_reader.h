#pragma once

#include <optional>
#include <string>

#include "data/tables/table_field.h"
#include "engine/base/element.h"
#include "net/byte_buffer.h"

namespace SampleCodeTools {
/// Whether a schema's type name is that of a plain value. Only "int", "float" and "string" can be read.
bool IsBaseType(std::string_view type);
}  // namespace SampleCodeTools

/// Decodes table data by its schema. Whatever goes wrong is logged as a warning.
class TableReader {
 public:
  /// Throws `ContentError` for a schema that is not XML.
  explicit TableReader(std::string_view schemaXml);

  /// The field elements of a table; null when the schema has none of that name.
  const std::vector<Element>* GetTableFieldList(std::string_view name) const;
  /// Adds every row in `data` to `rows`. Returns false if a single one is bad.
  bool ReadTable(const std::string& name, std::string data, const RowField::Nested& rows) const;

 private:
  /// Where the reader is, for its warnings.
  struct Place {
    std::string_view rowType;
    int row;
    int column;
    const Element& field;
  };

  void CollectTables(const Element& element);
  bool ReadRowData(ByteBuffer& data, std::string_view tableName, const RowField::Nested& rows, int row) const;
  bool ReadFieldData(ByteBuffer& data, const Place& place, const RowField& field) const;
  bool readArrayFiled(ByteBuffer& data, const RowField::Nested& rows, int row) const;

  std::vector<Element> m_XmlTables;
};
