/*
 * Replaces the program's operator new and delete, so that an allocation passes through Note on its
 * way to malloc or posix_memalign. On an armed thread Note counts it and files its backtrace in a
 * fixed table of distinct stacks, whose raw addresses Where and FirstSite later turn into names.
 * The counters and the table are thread-local, so they need no lock and show the calling thread's
 * allocations only. Arm resets the count but not the table, so stacks add up over several armed
 * stretches until ForgetStacks.
 */
#include "AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace bench {

namespace {

constexpr int kSites = 64;
// Stacks are cut to their innermost 36 frames; two that differ only further out count as one.
constexpr int kDepth = 36;

struct Site {
  void* frames[kDepth];
  int depth = 0;
  long long count = 0;
};

thread_local bool armed = false;
thread_local bool inside = false;  // the stack capture itself may allocate
thread_local long long counted = 0;
thread_local Site sites[kSites];
thread_local int kept = 0;
thread_local long long unkept = 0;  // allocations of stacks beyond the kept ones

// Works in fixed storage, since it runs inside operator new. An allocation made by the backtrace
// comes back here and returns at once, uncounted.
void Note() {
  if (!armed || inside) return;
  ++counted;
  inside = true;
  void* frames[kDepth];
  const int depth = backtrace(frames, kDepth);
  inside = false;
  for (int i = 0; i < kept; ++i) {
    Site& s = sites[i];
    // Return addresses are compared, so two calls from different places in one function are
    // separate stacks.
    if (s.depth == depth && std::equal(frames, frames + depth, s.frames)) {
      ++s.count;
      return;
    }
  }
  // With the table full, a new stack adds to the total and to this tally only; stacks already kept
  // go on counting.
  if (kept == kSites) {
    ++unkept;
    return;
  }
  Site& s = sites[kept++];
  std::copy(frames, frames + depth, s.frames);
  s.depth = depth;
  s.count = 1;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  Note();
  // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
  // null.
  if (size == 0) size = 1;
  void* p = nullptr;
  // malloc already aligns up to max_align_t. Memory from either branch is released with free,
  // which is why the deletes below are all alike.
  if (alignment > alignof(std::max_align_t)) {
    if (posix_memalign(&p, alignment, size) != 0) p = nullptr;
  } else {
    p = std::malloc(size);
  }
  return p;
}

std::string Describe(void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
    // A function of no exported name (file-local): its file and offset, for addr2line.
    char buffer[512];
    const auto offset = static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
    std::snprintf(buffer, sizeof buffer, "%s+0x%lx", info.dli_fname != nullptr ? info.dli_fname : "?", offset);
    return buffer;
  }
  int status = 0;
  // The demangler returns a malloc'ed buffer, freed once the name is copied. A plain C name fails
  // to demangle and is kept as it is.
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
  std::free(demangled);
  // Templates spell out long argument lists; the start names the function well enough.
  if (name.size() > 160) name = name.substr(0, 160) + "...";
  return name;
}

// The first backtrace loads the unwinder, which allocates: done once before any count.
const bool warmed = [] {
  void* frames[2];
  backtrace(frames, 2);
  return true;
}();

// Where the program's own frames start: past the counter's and operator new's (how many of
// those a stack has depends on what the compiler inlined).
int FirstOwnFrame(const Site& site) {
  // With operator new at index 2 the stack starts at 3. If none of the first six frames matches,
  // the whole stack is shown.
  for (int f = 0; f < site.depth && f < 6; ++f)
    if (Describe(site.frames[f]).rfind("operator new", 0) == 0) return f + 1;
  return 0;
}

// Matches by prefix; "void std::" is there because demangled template functions begin with their
// return type.
bool Library(const std::string& name) {
  for (const char* prefix : {"std::", "void std::", "__gnu_cxx::", "operator new", "rt::SmallBlockPool::"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

void AllocationCounter::Arm() {
  (void)warmed;
  counted = 0;
  armed = true;
}

long long AllocationCounter::Disarm() {
  armed = false;
  return counted;
}

long long AllocationCounter::count() { return counted; }

void AllocationCounter::ForgetStacks() {
  kept = 0;
  unkept = 0;
}

// Counting is off while the report is built: its strings and the sort allocate on this same thread
// and would add to the table being read. The earlier state is restored at the end.
std::string AllocationCounter::Where(int stacks) {
  const bool wasArmed = armed;
  armed = false;
  Site* order[kSites];
  for (int i = 0; i < kept; ++i) order[i] = &sites[i];
  // Sorts pointers, leaving the table in place; equal counts stay in the order first seen.
  std::stable_sort(order, order + kept, [](const Site* a, const Site* b) { return a->count > b->count; });
  std::string out;
  for (int i = 0; i < kept && i < stacks; ++i) {
    out += std::to_string(order[i]->count) + " allocation" + (order[i]->count == 1 ? "" : "s") + " at:\n";
    for (int f = FirstOwnFrame(*order[i]); f < order[i]->depth; ++f) {
      const std::string name = Describe(order[i]->frames[f]);
      out += "    " + name + "\n";
      // What calls the frame is the benchmark's own.
      if (name.rfind("rt::Runtime::RunFrame", 0) == 0) break;
    }
  }
  // With 10 stacks kept and 3 asked for, this says 7 more.
  if (kept > stacks) out += "(" + std::to_string(kept - stacks) + " more stacks)\n";
  if (unkept > 0) out += std::to_string(unkept) + " allocations of further stacks not kept\n";
  armed = wasArmed;
  return out;
}

std::string AllocationCounter::FirstSite() {
  const bool wasArmed = armed;
  armed = false;
  const Site* most = nullptr;
  // The strict comparison lets the earliest stack win a tie, so this agrees with the first entry
  // of Where.
  for (int i = 0; i < kept; ++i)
    if (most == nullptr || sites[i].count > most->count) most = &sites[i];
  std::string site;
  if (most != nullptr) {
    for (int f = FirstOwnFrame(*most); f < most->depth && site.empty(); ++f) {
      std::string name = Describe(most->frames[f]);
      // Cuts the parameter list: "rt::A::B(int)" becomes "rt::A::B". The result stays empty when
      // nothing was kept or each frame belongs to the library.
      if (!Library(name)) site = name.substr(0, name.find('('));
    }
  }
  armed = wasArmed;
  return site;
}

}  // namespace bench

// ---- The program's allocation functions -----------------------------------------------------

void* operator new(std::size_t size) {
  // The throwing forms may not return null, so failure becomes bad_alloc here; the nothrow forms
  // pass the null on.
  if (void* p = bench::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = bench::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = bench::Allocate(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* p = bench::Allocate(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
