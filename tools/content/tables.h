#pragma once

#include <filesystem>
#include <map>
#include <string>

/// Compiles the game tables. `folder` holds the schema, "Config.xml", and one XML file of rows for each table that
/// has data. The result is the content of the tables' pack: each asset's bytes by its name. Throws `ContentError`.
///
/// In a file of rows, a `<row>` has one attribute for each single value (a comma-separated one for an array of
/// values) and one child element, named after the field, for each nested row. A `<defaults>` element gives the
/// attributes that the rows after it leave out.
std::map<std::string, std::string> CompileTables(const std::filesystem::path& folder);
