#include "AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

constexpr int kKeptStacks = 3;
constexpr int kDepth = 24;

struct Stack {
  void* frames[kDepth];
  int depth = 0;
};

thread_local bool armed = false;
thread_local bool inside = false;  // the stack capture itself may allocate
thread_local long long counted = 0;
thread_local Stack stacks[kKeptStacks];
thread_local int kept = 0;

void Note() {
  if (!armed || inside) return;
  ++counted;
  if (kept >= kKeptStacks) return;
  inside = true;
  Stack& s = stacks[kept++];
  s.depth = backtrace(s.frames, kDepth);
  inside = false;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  Note();
  if (size == 0) size = 1;
  void* p = nullptr;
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

}  // namespace

void AllocationCounter::Arm() {
  (void)warmed;
  counted = 0;
  kept = 0;
  armed = true;
}

long long AllocationCounter::Disarm() {
  armed = false;
  return counted;
}

long long AllocationCounter::count() { return counted; }

std::string AllocationCounter::Where() {
  const bool wasArmed = armed;
  armed = false;
  std::string out;
  for (int i = 0; i < kept; ++i) {
    out += "allocation " + std::to_string(i + 1) + ":\n";
    // Frame 0 is Note, 1 Allocate, 2 operator new.
    for (int f = 3; f < stacks[i].depth; ++f) out += "    " + Describe(stacks[i].frames[f]) + "\n";
  }
  armed = wasArmed;
  return out;
}

}  // namespace bench

// ---- The program's allocation functions -----------------------------------------------------

void* operator new(std::size_t size) {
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
