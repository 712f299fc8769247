/*
 * Measures the bus's topic matching and publishing against plain anchors: fnmatch for the
 * matchers, a loop over std::function for delivery. The replaced operator new counts allocations,
 * and benchmarks that report them read the counter after set-up and again after the timed loop.
 * The matcher benchmarks index one shared case table by their range argument. Checks before the
 * loop confirm that the counter is live or that the matchers agree, and a failed check skips the
 * benchmark, since a wrong answer has no meaningful speed.
 */
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bus/MiniRegex.h"
#include "bus/Publisher.h"
#include "bus/Subscriber.h"
#include "bus/TopicPattern.h"

// Counting allocator for this executable. Weak, so that another benchmark file with
// its own counter links too; countingWorks() notices when this one is not the one used.
namespace {
// Relaxed increments are enough because the counter orders no other memory; it is only a tally.
std::atomic<size_t> g_allocations{0};
}  // namespace

__attribute__((weak)) void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory and throw, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](size_t size) {
  // Forwarding to the scalar form counts an array allocation once; counting here as well would
  // count it twice.
  return ::operator new(size);
}
__attribute__((weak)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete[](void* p) noexcept {
  std::free(p);
}
// The sized forms ignore the size because free() needs only the pointer. They must stay paired
// with the malloc() above.
__attribute__((weak)) void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

namespace {

// Makes one heap allocation and looks for a change in the counter. DoNotOptimize keeps the
// compiler from removing the allocation, which would look like a missing counter.
bool countingWorks() {
  const size_t before = g_allocations.load();
  benchmark::DoNotOptimize(std::make_unique<int>(1).get());
  return g_allocations.load() != before;
}

// The same question for both matchers: fnmatch's "[0-9]" is the bus's "[0-9]?".
struct MatchCase {
  const char* label;
  std::string input;
  std::string pattern;
  const char* fnmatchPattern;
};

// The table is built on the first call, so callers fetch their case before reading the allocation
// counter; otherwise its strings would be charged to the first benchmark. The benchmarks take
// indices 0 to 10 for these eleven entries, so a new entry needs wider ranges below.
const std::vector<MatchCase>& matchCases() {
  static const std::vector<MatchCase> cases = {
      {"literal", "RefreshVictoryScreen", "RefreshVictoryScreen", "RefreshVictoryScreen"},
      {"literal miss", "SelectLevelItem", "StartLevel", "StartLevel"},
      {"prefix star", "StartLevel", "Start*", "Start*"},
      {"suffix star", "ShowOverdriveDialog", "*Dialog", "*Dialog"},
      {"question mark", "StartLevel", "Start?evel", "Start?evel"},
      {"class", "Level7", "Level[0-9]?", "Level[0-9]"},
      {"classes", "StartLevel", "[A-Z]?tart[A-Z]?evel", "[A-Z]tart[A-Z]evel"},
      {"several stars", "RefreshVictoryScreen", "*Victory*Scr*", "*Victory*Scr*"},
      {"long input, star", "Relay/GameMonitor/StageSelectPanel/Level12/RefreshVictoryScreen",
       "Relay/GameMonitor/*", "Relay/GameMonitor/*"},
      {"long input, classes", "Relay/GameMonitor/StageSelectPanel/Level12/RefreshVictoryScreen",
       "Relay/GameMonitor/StageSelectPanel/Level[0-9]?[0-9]?/RefreshVictoryScreen",
       "Relay/GameMonitor/StageSelectPanel/Level[0-9][0-9]/RefreshVictoryScreen"},
      {"long literal", "Relay/GameMonitor/StageSelectPanel/Level12/RefreshVictoryScreen",
       "Relay/GameMonitor/StageSelectPanel/Level12/RefreshVictoryScreen",
       "Relay/GameMonitor/StageSelectPanel/Level12/RefreshVictoryScreen"},
  };
  return cases;
}

// Takes fnmatch as the reference and requires both bus matchers to agree with it on every case,
// including the miss, where all must say no.
bool sameAnswers() {
  for (const MatchCase& c : matchCases()) {
    const bool ours = Relay::MiniRegex::IsMatch(c.input, c.pattern);
    const bool sorted = Relay::TopicPattern(c.pattern).Matches(c.input);
    const bool theirs = fnmatch(c.fnmatchPattern, c.input.c_str(), 0) == 0;
    if (ours != theirs || sorted != theirs) return false;
  }
  return true;
}

// Call this after the timed loop: kAvgIterations divides the difference by the iterations run. For
// example, 2000 allocations over 1000 iterations are shown as 2.
void reportAllocations(benchmark::State& state, size_t before, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                            benchmark::Counter::kAvgIterations);
}

void BM_MiniRegexIsMatch(benchmark::State& state) {
  const MatchCase& c = matchCases()[static_cast<size_t>(state.range(0))];
  // SkipWithError does not leave the function; it makes the timed loop below run zero times.
  if (!countingWorks() || !sameAnswers()) state.SkipWithError("counter or answers differ");
  state.SetLabel(c.label);
  // The views are made outside the loop, so the timing covers the match and not the strlen or
  // conversion of its arguments.
  const std::string_view input = c.input;
  const std::string_view pattern = c.pattern;
  const size_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(Relay::MiniRegex::IsMatch(input, pattern));
  reportAllocations(state, before, "allocs/match");
}
BENCHMARK(BM_MiniRegexIsMatch)->DenseRange(0, 10);

// The same cases through a subscription's topic, sorted once as Subscribe does.
void BM_TopicPatternMatches(benchmark::State& state) {
  const MatchCase& c = matchCases()[static_cast<size_t>(state.range(0))];
  if (!countingWorks() || !sameAnswers()) state.SkipWithError("counter or answers differ");
  state.SetLabel(c.label);
  // Built before the counter is read, so neither the time nor the allocations of preparing the
  // pattern enter the result.
  const Relay::TopicPattern pattern(c.pattern);
  const std::string_view input = c.input;
  const size_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(pattern.Matches(input));
  reportAllocations(state, before, "allocs/match");
}
BENCHMARK(BM_TopicPatternMatches)->DenseRange(0, 10);

void BM_Fnmatch(benchmark::State& state) {
  const MatchCase& c = matchCases()[static_cast<size_t>(state.range(0))];
  state.SetLabel(c.label);
  // fnmatch takes C strings, so this row uses pointers where the bus matchers take views.
  const char* input = c.input.c_str();
  const size_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(fnmatch(c.fnmatchPattern, input, 0));
  reportAllocations(state, before, "allocs/match");
}
BENCHMARK(BM_Fnmatch)->DenseRange(0, 10);

// The three matchers in alternating batches of one run, so a disturbance of the host slows all
// three alike and the ratios (fnmatch's time over ours) hold where the separate rows swing.
template <typename Match>
double batchNanoseconds(const Match& match) {
  // Two clock reads are spread over 512 matches, which keeps their cost small beside a match of a
  // few nanoseconds.
  constexpr int kBatch = 512;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(match());
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kBatch;
}

void BM_MatchersSideBySide(benchmark::State& state) {
  const MatchCase& c = matchCases()[static_cast<size_t>(state.range(0))];
  if (!sameAnswers()) state.SkipWithError("answers differ");
  state.SetLabel(c.label);
  const Relay::TopicPattern compiled(c.pattern);
  const std::string_view input = c.input;
  const std::string_view pattern = c.pattern;
  double oneShot = 0;
  double sorted = 0;
  double theirs = 0;
  for (auto _ : state) {
    // Each matcher runs one batch per iteration, and the sums hold nanoseconds per match, already
    // divided by the batch size.
    oneShot += batchNanoseconds([&] { return Relay::MiniRegex::IsMatch(input, pattern); });
    sorted += batchNanoseconds([&] { return compiled.Matches(input); });
    theirs += batchNanoseconds([&] { return fnmatch(c.fnmatchPattern, c.input.c_str(), 0); });
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["oneShot_ns"] = oneShot / n;
  state.counters["compiled_ns"] = sorted / n;
  state.counters["fnmatch_ns"] = theirs / n;
  // The iteration count cancels out, so the sums can be divided directly. A ratio above 1 means
  // the bus matcher is faster: 40 ns for fnmatch against 20 ns gives 2.
  state.counters["oneShot_x"] = theirs / oneShot;
  state.counters["compiled_x"] = theirs / sorted;
}
BENCHMARK(BM_MatchersSideBySide)->DenseRange(0, 10);

// All cases in turn: items per second gives the mean cost of one match.
void BM_MiniRegexAllCases(benchmark::State& state) {
  const auto& cases = matchCases();
  for (auto _ : state) {
    for (const MatchCase& c : cases) {
      benchmark::DoNotOptimize(Relay::MiniRegex::IsMatch(c.input, c.pattern));
    }
  }
  // One iteration runs the whole table, so the items are iterations times cases: 1000 iterations
  // of eleven cases make 11000 matches.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases.size()));
}
BENCHMARK(BM_MiniRegexAllCases);

void BM_FnmatchAllCases(benchmark::State& state) {
  const auto& cases = matchCases();
  for (auto _ : state) {
    for (const MatchCase& c : cases) {
      benchmark::DoNotOptimize(fnmatch(c.fnmatchPattern, c.input.c_str(), 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases.size()));
}
BENCHMARK(BM_FnmatchAllCases);

// 50 subscribers with one (int, bool) record each; 5 of them receive "StartLevel".
void BM_PublishStartLevelToFiftySubscribers(benchmark::State& state) {
  if (!countingWorks()) state.SkipWithError("allocation counter not installed");
  const char* matching[] = {"StartLevel", "Start*", "*Level", "*", "Start?evel"};
  const char* others[] = {
      "SelectLevelItem", "StartGame", "RefreshVictoryScreen", "ShowOverdriveDialog", "Level[0-9]?",
      "*Screen",         "Select*"};
  std::vector<std::shared_ptr<Relay::Subscriber>> subscribers;
  int received = 0;
  for (int k = 0; k < 50; ++k) {
    auto s = Relay::Subscriber::Create();
    // k = 0, 10, 20, 30 and 40 take matching[0] to matching[4]; the other 45 cycle through seven
    // topics that do not match "StartLevel". For instance, k = 13 takes others[6], "Select*".
    const char* topic = k % 10 == 0 ? matching[k / 10] : others[k % 7];
    // Each delivery of (3, true) adds 3 + 1 = 4, giving the handler a visible effect at very
    // little cost.
    s->Subscribe(topic, [&received](int level, bool keep) { received += level + keep; });
    subscribers.push_back(std::move(s));
  }
  const size_t before = g_allocations.load();
  int calls = 0;
  for (auto _ : state) calls = Relay::Publisher::Publish("StartLevel", 3, true);
  reportAllocations(state, before, "allocs/publish");
  state.counters["calls/publish"] = calls;
  benchmark::DoNotOptimize(received);
  // The handlers refer to received, which is declared after subscribers and so destroyed before
  // them; unsubscribing here detaches them while it still exists.
  for (auto& s : subscribers) s->Unsubscribe();
}
BENCHMARK(BM_PublishStartLevelToFiftySubscribers);

// The anchor for a publish: the same handlers called straight through std::function.
void BM_PlainLoopOfFiftyFunctions(benchmark::State& state) {
  int received = 0;
  std::vector<std::function<void(int, bool)>> handlers;
  for (int k = 0; k < 50; ++k) {
    handlers.emplace_back([&received](int level, bool keep) { received += level + keep; });
  }
  for (auto _ : state) {
    for (const auto& h : handlers) h(3, true);
    // Makes the compiler treat received as written to memory on each pass, so it cannot fold the
    // passes together.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_PlainLoopOfFiftyFunctions);

// 50 subscribers that all receive: the whole cost of the bus over the plain loop above.
void BM_PublishToFiftyReceivingSubscribers(benchmark::State& state) {
  if (!countingWorks()) state.SkipWithError("allocation counter not installed");
  const char* topics[] = {"StartLevel", "Start*", "*"};
  std::vector<std::shared_ptr<Relay::Subscriber>> subscribers;
  int received = 0;
  for (int k = 0; k < 50; ++k) {
    auto s = Relay::Subscriber::Create();
    // All three topics match "StartLevel", so k % 3 varies the kind of pattern without losing a
    // receiver.
    s->Subscribe(topics[k % 3], [&received](int level, bool keep) { received += level + keep; });
    subscribers.push_back(std::move(s));
  }
  const size_t before = g_allocations.load();
  int calls = 0;
  for (auto _ : state) calls = Relay::Publisher::Publish("StartLevel", 3, true);
  reportAllocations(state, before, "allocs/publish");
  // Checks the result of the last publish, since a missed delivery would make the bus look cheaper
  // than it is.
  if (calls != 50) state.SkipWithError("not every subscriber received the message");
  benchmark::DoNotOptimize(received);
  for (auto& s : subscribers) s->Unsubscribe();
}
BENCHMARK(BM_PublishToFiftyReceivingSubscribers);

// A long string to 50 subscribers reading it as a view: lent, so nothing is allocated.
void BM_PublishStringToFiftySubscribers(benchmark::State& state) {
  if (!countingWorks()) state.SkipWithError("allocation counter not installed");
  std::vector<std::shared_ptr<Relay::Subscriber>> subscribers;
  size_t received = 0;
  for (int k = 0; k < 50; ++k) {
    auto s = Relay::Subscriber::Create();
    s->Subscribe("ShowNotification",
                 [&received](std::string_view text) { received += text.size(); });
    subscribers.push_back(std::move(s));
  }
  // At 49 characters the text exceeds the inline buffer of common std::string implementations, so
  // a copy made during publishing would show up in the allocation count. The string itself is
  // built before the counter is read.
  const std::string text = "Progress cannot be saved: No space left on device";
  const size_t before = g_allocations.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(Relay::Publisher::Publish("ShowNotification", text));
  reportAllocations(state, before, "allocs/publish");
  // The handlers add the text's length, so a zero total means that nothing was delivered.
  if (received == 0) state.SkipWithError("no subscriber received the text");
  for (auto& s : subscribers) s->Unsubscribe();
}
BENCHMARK(BM_PublishStringToFiftySubscribers);

}  // namespace
