// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/crispgrid.h"

#include <algorithm>
#include <cmath>

namespace klanglupe {

namespace {

constexpr std::uint32_t SolidBlack = 0xFF000000u;

// The colours along one line of the picture across the axis being laid out.
using Probe = std::vector<std::uint32_t>;

enum class Kind {
    Line,  // one source pixel: the same device width everywhere
    Solid, // a black run: a device width of its own length
    Face,  // takes up the rounding, so that it ends where the ratio puts it
};

struct Item {
    int begin;
    int end;
    Kind kind;
};

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// Source pixels [begin, end) spread evenly over device pixels [first, first + width): each edge
// at the device pixel nearest to where the ratio puts it.
void spread(std::vector<int>& edges, int begin, int end, int first, int width) {
    const int length = end - begin;
    for (int j = 0; j < length; ++j) {
        edges[static_cast<std::size_t>(begin + j)] =
            first + (2 * j * width + length) / (2 * length);
    }
}

class AxisLayout {
public:
    AxisLayout(const std::vector<Probe>& probes, int count, double ratio)
        : count_(count), ratio_(ratio), lineWidth_(std::max(1, rounded(ratio))),
          starts_(static_cast<std::size_t>(count) + 1, false),
          solidEnds_(static_cast<std::size_t>(count), 0) {
        starts_.front() = true;
        starts_.back() = true;
        for (const Probe& probe : probes) {
            int runStart = 0;
            for (int i = 1; i <= count; ++i) {
                if (i < count &&
                    probe[static_cast<std::size_t>(i)] == probe[static_cast<std::size_t>(i - 1)]) {
                    continue;
                }
                starts_[static_cast<std::size_t>(i)] = true;
                auto& solidEnd = solidEnds_[static_cast<std::size_t>(runStart)];
                if (probe[static_cast<std::size_t>(runStart)] == SolidBlack && i - runStart > 1) {
                    solidEnd = std::max(solidEnd, i);
                }
                runStart = i;
            }
        }
    }

    // The source pixels that are a segment of their own: the 1-pixel lines.
    [[nodiscard]] std::vector<int> lines() const {
        std::vector<int> found;
        for (int i = 0; i < count_; ++i) {
            if (nextStart(i) == i + 1) {
                found.push_back(i);
            }
        }
        return found;
    }

    // Empty when some source pixel would get no device pixel.
    [[nodiscard]] std::vector<int> edges() const {
        const std::vector<Item> items = this->items();
        const int total = rounded(count_ * ratio_);
        std::size_t lastFace = items.size();
        int fixedAfterLastFace = 0;
        for (std::size_t k = items.size(); k-- > 0;) {
            if (items[k].kind == Kind::Face) {
                lastFace = k;
                break;
            }
            fixedAfterLastFace += fixedWidth(items[k]);
        }
        std::vector<int> edges(static_cast<std::size_t>(count_) + 1, 0);
        int cursor = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            int width = 0;
            if (item.kind != Kind::Face) {
                width = fixedWidth(item);
            } else if (k == lastFace) {
                width = total - fixedAfterLastFace - cursor;
            } else {
                width = rounded(item.end * ratio_) - cursor;
            }
            if (width < item.end - item.begin) {
                return {};
            }
            if (item.kind == Kind::Solid) {
                if (!laySolid(edges, item, cursor, width)) {
                    return {};
                }
            } else {
                spread(edges, item.begin, item.end, cursor, width);
            }
            cursor += width;
        }
        if (cursor != total) {
            return {};
        }
        edges.back() = total;
        return edges;
    }

private:
    [[nodiscard]] int nextStart(int i) const {
        int next = i + 1;
        while (!starts_[static_cast<std::size_t>(next)]) {
            ++next;
        }
        return next;
    }

    [[nodiscard]] std::vector<Item> items() const {
        std::vector<Item> found;
        for (int i = 0; i < count_;) {
            if (const int solidEnd = solidEnds_[static_cast<std::size_t>(i)]; solidEnd > i) {
                found.push_back({i, solidEnd, Kind::Solid});
                i = solidEnd;
                continue;
            }
            const int next = nextStart(i);
            found.push_back({i, next, next - i == 1 ? Kind::Line : Kind::Face});
            i = next;
        }
        return found;
    }

    [[nodiscard]] int fixedWidth(const Item& item) const {
        return item.kind == Kind::Line ? lineWidth_ : rounded((item.end - item.begin) * ratio_);
    }

    // A black run crossed by lines of other probes (a dividing line under a black key): its lines
    // keep the line width, the rest of it shares the remaining device pixels by length.
    bool laySolid(std::vector<int>& edges, const Item& solid, int first, int width) const {
        int lineCount = 0;
        int plainLength = 0;
        for (int i = solid.begin; i < solid.end; i = nextStart(i)) {
            const bool line = nextStart(i) == i + 1;
            lineCount += line ? 1 : 0;
            plainLength += line ? 0 : nextStart(i) - i;
        }
        // A run of lines alone has no room to give or take.
        const int plainWidth = width - lineCount * lineWidth_;
        if (plainWidth < plainLength || (plainLength == 0 && plainWidth != 0)) {
            return false;
        }
        int linesBefore = 0;
        int plainBefore = 0;
        for (int i = solid.begin; i < solid.end;) {
            const int next = nextStart(i); // the run ends where a segment starts
            const int start =
                first + linesBefore * lineWidth_ +
                (plainLength == 0
                     ? 0
                     : rounded(static_cast<double>(plainBefore) * plainWidth / plainLength));
            if (next - i == 1) {
                spread(edges, i, next, start, lineWidth_);
                ++linesBefore;
            } else {
                plainBefore += next - i;
                const int end =
                    first + linesBefore * lineWidth_ +
                    rounded(static_cast<double>(plainBefore) * plainWidth / plainLength);
                spread(edges, i, next, start, end - start);
            }
            i = next;
        }
        return true;
    }

    int count_;
    double ratio_;
    int lineWidth_;
    std::vector<bool> starts_;   // a segment of the axis starts at this source pixel
    std::vector<int> solidEnds_; // the end of the longest black run starting here, else 0
};

bool strictlyRising(const std::vector<int>& edges) {
    return std::adjacent_find(edges.begin(), edges.end(), [](int a, int b) { return b <= a; }) ==
           edges.end();
}

} // namespace

CrispGrid crispGrid(const PixelView& picture, std::span<const int> structureRows, double ratio) {
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0 ||
        picture.stride < picture.width || !(ratio > 1.0) || !std::isfinite(ratio) ||
        ratio * picture.width > 1e8 || ratio * picture.height > 1e8) {
        return {};
    }
    std::vector<Probe> rowProbes;
    for (const int y : structureRows) {
        if (y < 0 || y >= picture.height) {
            continue;
        }
        Probe& probe = rowProbes.emplace_back(static_cast<std::size_t>(picture.width));
        for (int x = 0; x < picture.width; ++x) {
            probe[static_cast<std::size_t>(x)] = picture.at(x, y);
        }
    }
    if (rowProbes.empty()) {
        return {};
    }
    const AxisLayout columns(rowProbes, picture.width, ratio);
    std::vector<Probe> columnProbes;
    for (const int x : columns.lines()) {
        Probe& probe = columnProbes.emplace_back(static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            probe[static_cast<std::size_t>(y)] = picture.at(x, y);
        }
    }
    CrispGrid grid{columns.edges(), AxisLayout(columnProbes, picture.height, ratio).edges()};
    if (!strictlyRising(grid.columns) || !strictlyRising(grid.rows)) {
        return {};
    }
    return grid;
}

void enlargeThroughGrid(const PixelView& picture, const CrispGrid& grid, std::uint32_t* device,
                        std::ptrdiff_t deviceStride) {
    if (grid.isEmpty() || device == nullptr ||
        grid.columns.size() != static_cast<std::size_t>(picture.width) + 1 ||
        grid.rows.size() != static_cast<std::size_t>(picture.height) + 1) {
        return;
    }
    std::vector<int> sourceColumn(static_cast<std::size_t>(grid.columns.back()));
    for (int c = 0; c < picture.width; ++c) {
        std::fill(sourceColumn.begin() + grid.columns[static_cast<std::size_t>(c)],
                  sourceColumn.begin() + grid.columns[static_cast<std::size_t>(c) + 1], c);
    }
    for (int r = 0; r < picture.height; ++r) {
        for (int y = grid.rows[static_cast<std::size_t>(r)];
             y < grid.rows[static_cast<std::size_t>(r) + 1]; ++y) {
            std::uint32_t* line = device + y * deviceStride;
            for (std::size_t x = 0; x < sourceColumn.size(); ++x) {
                line[x] = picture.at(sourceColumn[x], r);
            }
        }
    }
}

} // namespace klanglupe
