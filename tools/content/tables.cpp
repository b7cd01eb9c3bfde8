/*
 * Compiles XML rows into binary data laid out by the schema. Each XML file in the folder other
 * than the schema goes to a fresh `TableWriter`, which finds the table by the file's name and
 * appends the rows to one buffer. Fields are written in the order of the schema and without their
 * names, so the data can be read only with the same schema, which is part of the result too.
 */
#include "tables.h"

#include <fstream>
#include <sstream>

#include <utility>
#include "engine/base/element.h"
#include "engine/base/parse.h"
#include "net/byte_buffer.h"

namespace {

const std::string kSchemaName = "Config";

Element ReadXml(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw ContentError(file, "cannot be read");
  return Element::Parse((std::ostringstream() << stream.rdbuf()).str(), file);
}

// Returns a pointer into `parent`, which must therefore outlive it, or null when no child has the
// name.
const Element* FindNamed(const Element& parent, std::string_view name) {
  const auto found = std::ranges::find(parent.children, name, [](const Element& child) { return child.Value("name"); });
  return found == parent.children.end() ? nullptr : &*found;
}

// A field without a count is a single value.
bool IsArray(const Element& field) { return field.Value("count", "1") != "1"; }

void WriteValue(ByteBuffer& data, std::string_view type, std::string_view text) {
  if (type == "string") return data.WriteString(text);
  if (type == "float") return data.WriteFloat(ParseFloat(text));
  if (type != "int") throw std::invalid_argument("unknown field type " + std::string(type));
  // Parsed wide and then checked, so 2147483648 is refused instead of wrapping round to a negative
  // number.
  const int64_t value = ParseInteger(text);
  if (!std::in_range<int32_t>(value)) throw std::invalid_argument(std::string(text) + " does not fit in an int");
  data.WriteInt(static_cast<int32_t>(value));
}

/// Writes the rows of one table in the order and with the types that the schema gives.
class TableWriter {
 public:
  explicit TableWriter(const Element& schema) : m_Schema(schema) {}

  std::string Compile(const std::string& name, const Element& source) {
    const Element* table = FindNamed(m_Schema, name);
    if (!table) throw ContentError(source.where, "the schema has no table " + name);
    Element defaults;
    for (const Element& element : source.children) {
      if (element.tag == "defaults") {
        CheckNames(*table, element);
        // This replaces the earlier defaults as a whole; nothing of them carries over to the rows
        // below.
        defaults = element;
      } else if (element.tag == "row") {
        WriteRow(*table, element, defaults);
      } else {
        throw ContentError(element.where, "expected <row> or <defaults>");
      }
    }
    return m_Data.ToBytes();
  }

 private:
  // `WriteRow` asks only for fields that the schema has, so without this check a misspelt name
  // would be passed over in silence.
  static void CheckNames(const Element& table, const Element& row) {
    const auto check = [&](const std::string& name) {
      if (!FindNamed(table, name)) throw ContentError(row.where, table.Value("name") + " has no field " + name);
    };
    for (const Element::Attribute& attribute : row.attributes) check(attribute.name);
    for (const Element& child : row.children) check(child.tag);
  }

  // `defaults` stays empty for nested rows, which must give their values themselves.
  void WriteRow(const Element& table, const Element& row, const Element& defaults = {}) {
    CheckNames(table, row);
    for (const Element& field : table.children) {
      const std::string name = field.Value("name");
      try {
        // A type that names another table means nested rows; otherwise it must be one of the basic
        // types.
        if (const Element* nested = FindNamed(m_Schema, field.Value("type"))) {
          WriteNestedRows(field, *nested, row);
        } else {
          // The row's own value comes before the default. With neither, the pointer is null and
          // `WriteValues` reports it.
          WriteValues(field, row.Find(name) ? row.Find(name) : defaults.Find(name));
        }
      } catch (const std::logic_error& error) {
        // Adds the field's name and the row's place, which the parsing code does not know.
        throw ContentError(row.where, name + ": " + error.what());
      }
    }
  }

  void WriteValues(const Element& field, const Element::Attribute* given) {
    if (!given) throw std::invalid_argument("no value");
    const std::string type = field.Value("type");
    if (!IsArray(field)) return WriteValue(m_Data, type, given->value);
    const std::vector<std::string_view> values = SplitList(given->value, ',');
    // The count goes first, so "3,5,8" becomes the count 3 and then the three values.
    m_Data.WriteCount(values.size());
    for (const std::string_view value : values) WriteValue(m_Data, type, value);
  }

  void WriteNestedRows(const Element& field, const Element& table, const Element& row) {
    const std::string name = field.Value("name");
    // Counted ahead of the writing, because the count stands before the rows in the data.
    const size_t count = std::ranges::count(row.children, name, &Element::tag);
    if (IsArray(field)) {
      // Only arrays store a count. A single nested row has none, so there must be exactly one or
      // the fields after it would shift.
      m_Data.WriteCount(count);
    } else if (count != 1) {
      throw std::invalid_argument("expected exactly one");
    }
    for (const Element& child : row.children) {
      // Children of other fields are skipped here; each is written when its own field's turn
      // comes.
      if (child.tag == name) WriteRow(table, child);
    }
  }

  const Element& m_Schema;
  ByteBuffer m_Data;
};

}  // namespace

std::map<std::string, std::string> CompileTables(const std::filesystem::path& folder) {
  const Element schema = ReadXml(folder / (kSchemaName + ".xml"));
  std::map<std::string, std::string> assets{{kSchemaName, schema.ToXml()}};
  for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.stem();
    // The schema is in the result already and is not a table of rows.
    if (file.extension() != ".xml" || name == kSchemaName) continue;
    assets[name] = TableWriter(schema).Compile(name, ReadXml(file));
  }
  return assets;
}
