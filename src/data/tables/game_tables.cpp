#include "data/tables/game_tables.h"

#include "core/catalogues/game_asset.h"
#include "core/util.h"
#include "data/tables/table_reader.h"
#include "resources/resource_manager.h"

namespace {

const GameAsset configFile{"GameData/ExcleTable/", "Config"};

TextAssetRef LoadTableData(const std::string& name) {
  return ResourceManager::instance().LoadAsset<TextAsset>(configFile.abName, name);
}

}  // namespace

void TableDataMannager::InitConfig() {
  try {
    if (const TextAssetRef schema = LoadTableData(configFile.assetName))
      m_Reader = std::make_shared<TableReader>(schema->text);
  } catch (const ContentError& error) {
    Util::LogError(error.what());
  }
}

bool TableDataMannager::Read(const std::string& name, const RowField& rows) {
  if (!m_Reader) InitConfig();
  if (!m_Reader) {
    Util::LogError("dont load tableConfig!!!!!!!");
    return false;
  }
  if (!m_Reader->GetTableFieldList(name)) return false;
  const TextAssetRef data = LoadTableData(name);
  return data && m_Reader->ReadTable(name, data->text, std::get<RowField::Nested>(rows.target));
}
