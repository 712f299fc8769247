#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

}  // namespace
