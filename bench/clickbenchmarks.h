#pragma once

#include <string>

namespace klanglupe::bench {

// The benchmarks that drive the tool in this process, registered once Qt is ready; the
// platform's name goes into their names ("clickToAnswer/offscreen/inversion").
void registerClickBenchmarks(const std::string& platform);
void registerMemoryBenchmarks(const std::string& platform);

} // namespace klanglupe::bench
