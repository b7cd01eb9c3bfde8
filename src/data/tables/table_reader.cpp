#include "data/tables/table_reader.h"

#include <fmt/ranges.h>

#include "core/util.h"

namespace {

constexpr std::array<std::string_view, 8> baseComnonTypes = {"float", "double", "char", "byte",
                                                             "short", "int",    "long", "string"};

using Value = std::variant<int, float, std::string, std::vector<int>, std::vector<float>, std::vector<std::string>>;
constexpr std::array kValueTypeNames = {"int", "float", "string", "int[]", "float[]", "string[]"};

bool IsArray(const Element& field) { return Util::TryParseInt(field.Value("count", "1")) != 1; }

template <class T>
std::vector<T> ReadArray(ByteBuffer& data, T (ByteBuffer::*read)()) {
  std::vector<T> values(data.ReadShort());
  for (T& value : values) value = (data.*read)();
  return values;
}

Value ReadIntArray(ByteBuffer& data) { return ReadArray(data, &ByteBuffer::ReadInt); }
Value ReadFloatArray(ByteBuffer& data) { return ReadArray(data, &ByteBuffer::ReadFloat); }
Value ReadStringArray(ByteBuffer& data) { return ReadArray(data, &ByteBuffer::ReadString); }

std::optional<Value> ReadBaseFieldData(ByteBuffer& data, std::string_view type, bool isArray) {
  if (type == "int") return isArray ? ReadIntArray(data) : data.ReadInt();
  if (type == "float") return isArray ? ReadFloatArray(data) : data.ReadFloat();
  if (type == "string") return isArray ? ReadStringArray(data) : data.ReadString();
  return std::nullopt;
}

/// Returns false when the field is of another type.
bool SetRowInstanceFieldVale(const RowField& field, const Value& value) {
  return std::visit(
      [&]<class T>(const T& content) {
        T* const* target = std::get_if<T*>(&field.target);
        if (target) **target = content;
        return target != nullptr;
      },
      value);
}

std::string ToText(const Value& value) {
  return std::visit([](const auto& content) { return fmt::format("{}", content); }, value);
}

}  // namespace

bool SampleCodeTools::IsBaseType(std::string_view type) { return std::ranges::count(baseComnonTypes, type) > 0; }

TableReader::TableReader(std::string_view schemaXml) { CollectTables(Element::Parse(schemaXml, "the table schema")); }

void TableReader::CollectTables(const Element& element) {
  if (element.tag == "table") m_XmlTables.push_back(element);
  for (const Element& child : element.children) CollectTables(child);
}

const std::vector<Element>* TableReader::GetTableFieldList(std::string_view name) const {
  for (const Element& table : m_XmlTables) {
    if (table.Value("name") == name) return &table.children;
  }
  Util::LogWarning(fmt::format("cant load {} xml config !!!!!!!", name));
  return nullptr;
}

bool TableReader::ReadTable(const std::string& name, std::string data, const RowField::Nested& rows) const {
  ByteBuffer buffer(std::move(data));
  for (int row = 1; !buffer.AtEnd(); ++row) {
    const int start = buffer.readPos();
    // Rows without fields would never reach the end.
    if (ReadRowData(buffer, name, rows, row) && buffer.readPos() > start) continue;
    Util::LogWarning("Read table:" + name + " data error");
    return false;
  }
  return true;
}

bool TableReader::ReadRowData(ByteBuffer& data, std::string_view tableName, const RowField::Nested& rows,
                              int row) const {
  const std::vector<Element>* columns = GetTableFieldList(tableName);
  if (!columns) return false;
  const RowFields fields = rows.next();
  int number = 0;
  for (const Element& column : *columns) {
    const std::string name = column.Value("name");
    const auto field = std::ranges::find(fields, name, &RowField::name);
    if (field == fields.end()) {
      Util::LogWarning(fmt::format("dont find field:{} whit class:{}", name, rows.type));
      return false;
    }
    if (!ReadFieldData(data, {rows.type, row, ++number, column}, *field)) return false;
  }
  return true;
}

bool TableReader::ReadFieldData(ByteBuffer& data, const Place& place, const RowField& field) const {
  const std::string type = place.field.Value("type");
  const bool isArray = IsArray(place.field);
  const auto* nested = std::get_if<RowField::Nested>(&field.target);
  std::optional<Value> value;
  try {
    if (SampleCodeTools::IsBaseType(type)) {
      value = ReadBaseFieldData(data, type, isArray);
    } else if (nested && nested->type == type && nested->isArray == isArray) {
      if (isArray ? readArrayFiled(data, *nested, place.row) : ReadRowData(data, type, *nested, place.row)) return true;
    }
  } catch (const EndOfData& error) {
    Util::LogWarning(error.what());
  }

  if (value && SetRowInstanceFieldVale(field, *value)) return true;
  if (value) {
    Util::LogWarning(fmt::format(
        "read field date type error  [field:{}] with [class:{}] at [row:{}] [column:{}] [value:{}] [valueType:{}] [fieldType:{}]",
        field.name, place.rowType, place.row, place.column, ToText(*value), kValueTypeNames[value->index()], type));
  } else {
    Util::LogWarning(
        fmt::format("read field date error  field:{} whit class:{} at row:{}", field.name, place.rowType, place.row));
  }
  return false;
}

bool TableReader::readArrayFiled(ByteBuffer& data, const RowField::Nested& rows, int row) const {
  for (int left = data.ReadShort(); left > 0; --left) {
    if (!ReadRowData(data, rows.type, rows, row)) return false;
  }
  return true;
}
