// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace klanglupe::test {

// A stretch of equally coloured pixels along one row or column of an image.
struct ColourRun {
    QRgb colour;
    int first; // image pixel
    int length;
};

// The runs along row (alongRow) or column `fixed` of image, within area.
inline std::vector<ColourRun> runsAlong(const QImage& image, const QRect& area, int fixed,
                                        bool alongRow) {
    std::vector<ColourRun> runs;
    const int from = alongRow ? area.left() : area.top();
    const int to = alongRow ? area.right() : area.bottom();
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i);
        if (!runs.empty() && runs.back().colour == pixel) {
            ++runs.back().length;
        } else {
            runs.push_back({pixel, i, 1});
        }
    }
    return runs;
}

// The lengths of the runs of one colour, in order.
inline std::vector<int> lengthsOf(const std::vector<ColourRun>& runs, QRgb colour) {
    std::vector<int> lengths;
    for (const ColourRun& run : runs) {
        if (run.colour == colour) {
            lengths.push_back(run.length);
        }
    }
    return lengths;
}

inline std::string listed(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) {
        text += std::to_string(value) + " ";
    }
    return text;
}

} // namespace klanglupe::test
