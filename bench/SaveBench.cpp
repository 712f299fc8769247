#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "record/RecordStore.h"
#include "record/SaveFile.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {

// The fresh record into a reused buffer: the cost of a save without the disk.
void BM_SaveFreshRecordToMemory(benchmark::State& state) {
  const UserLocalData record;
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    SaveFileWriter::write(record, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveFreshRecordToMemory);

// Reading that stream back into a record: the cost of a load without the disk.
void BM_LoadFreshRecordFromMemory(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveFileWriter::write(UserLocalData());
  for (auto _ : state) {
    UserLocalData loaded = SaveFileReader::read(bytes);
    benchmark::DoNotOptimize(loaded.gold);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadFreshRecordFromMemory);

// What a frame pays for a save: the record serialized and handed to the background writer.
// The disk's part (write, fsync, rename, folder fsync) is BM_SaveToDiskDirectly; a frame
// never waits for it. The last record handed over must be on disk after the writer's flush.
void BM_SaveOrLogOnTheMainThread(benchmark::State& state) {
  char folder[] = "/tmp/brickwave-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  DataFolder::setPath(folder);
  UserLocalData& record = UserLocalData::getInstance();
  double gold = 0;
  for (auto _ : state) {
    record.gold = ++gold;
    RecordStore::saveOrLog();
    state.PauseTiming();
    RecordStore::flushSaves();  // one write at a time, as the game saves
    state.ResumeTiming();
  }
  const auto saved = SaveFile::load(RecordStore::savePath());
  if (!saved || saved->gold != gold || RecordStore::savesFailed() != 0) {
    state.SkipWithError("the last save did not reach the disk");
  }
  std::filesystem::remove_all(folder);
  DataFolder::setPath("");
}
BENCHMARK(BM_SaveOrLogOnTheMainThread)->Unit(benchmark::kMicrosecond);

// The same save written where it is made, the way the game used to: the stall it saves.
void BM_SaveToDiskDirectly(benchmark::State& state) {
  char folder[] = "/tmp/brickwave-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  const std::string path = std::string(folder) + "/savedGames.gd";
  UserLocalData record;
  for (auto _ : state) {
    ++record.gold;
    SaveFile::save(path, record);
  }
  const auto saved = SaveFile::load(path);
  if (!saved || saved->gold != record.gold) state.SkipWithError("the save did not reach the disk");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveToDiskDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
