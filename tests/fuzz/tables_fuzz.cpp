// Reads bytes as the data of every game table by the game's own schema. A table may be refused, but only with its
// warning: nothing may escape the reader.

#include "data/tables/table_reader.h"
#include "data/tables/table_rows.h"
#include "engine/base/files.h"
#include "fuzz.h"

namespace {

const TableReader& Reader() {
  static const TableReader reader(Files::Read(PROJECT_FOLDER "/content/GameData/ExcleTable/Config.xml"));
  return reader;
}

template <class Row>
void Read(const std::string& bytes) {
  std::vector<Row> rows;
  const std::string name = Row::kName;
  const auto nested = std::get<RowField::Nested>(RowField(name, rows).target);
  if (!Reader().ReadTable(name, bytes, nested)) return;
  FUZZ_EXPECT(bytes.empty() || !rows.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  Read<PlayerLevelUpData>(bytes);
  Read<GameLevelConfig>(bytes);
  Read<BingoYazhuData>(bytes);
  Read<OpenBoxData>(bytes);
  Read<DaliyBounsReward>(bytes);
  Read<TopRewardData>(bytes);
  return 0;
}
