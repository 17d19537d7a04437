/*
 * Writes a finished benchmark report as a text table or as an indented JSON object, both filled
 * field by field from the same struct, and reads the process's peak memory.
 */
#include "app/bench/BenchReport.h"

#include <sys/resource.h>

#include <cstdio>

#include "engine/registry/ValueCodec.h"

namespace nightwake::bench {
double PeakRssMiB() {
    rusage usage{};
    // The kernel keeps a high-water mark that never falls, so a second run in one process reports
    // at least the first one's peak.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void WriteTable(const BenchReport& report, std::ostream& out) {
    const FrameFigures& f = report.figures;
    out << "workload            frames  counted  median_ms  mean_ms  p95_ms  p99_ms  max_ms  load_ms  unload_ms  peak_rss_mib\n";
    char line[256];
    // The name is padded to 18 characters but not cut: "scale 1000 dynamic" just fits.
    std::snprintf(line, sizeof line, "%-18s %6d %8d %10.4f %8.4f %7.4f %7.4f %7.4f %8.1f %10.1f %13.1f\n",
                  report.workload.c_str(), report.framesRun, f.frames, f.medianMs, f.meanMs, f.p95Ms,
                  f.p99Ms, f.maxMs, report.loadMs, report.unloadMs, report.peakRssMiB);
    out << line;
    if (!report.detail.empty()) out << "  " << report.detail << "\n";
}

void WriteJson(const BenchReport& report, std::ostream& out) {
    const FrameFigures& f = report.figures;
    engine::Json json;
    json["workload"] = report.workload;
    json["frames"] = report.framesRun;
    json["counted_frames"] = f.frames;
    json["median_ms"] = f.medianMs;
    json["mean_ms"] = f.meanMs;
    json["p95_ms"] = f.p95Ms;
    json["p99_ms"] = f.p99Ms;
    json["max_ms"] = f.maxMs;
    json["load_ms"] = report.loadMs;
    json["unload_ms"] = report.unloadMs;
    json["peak_rss_mib"] = report.peakRssMiB;
    // An empty detail leaves the key out, so scripts must not count on finding it.
    if (!report.detail.empty()) json["detail"] = report.detail;
    out << json.dump(2) << "\n";
}

}  // namespace nightwake::bench
