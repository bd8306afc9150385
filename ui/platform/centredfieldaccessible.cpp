// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/centredfieldaccessible.h"

#include "ui/platform/centredfield.h"

#include <algorithm>

namespace klanglupe::platform {

// Presents a CentredField to assistive technology as static text whose characters can be read and
// located. Text and geometry come from the field at each call, so answers follow its present text
// and layout. What is added here is the handling of offsets out of range and the conversion
// between the field's own coordinates and those of the screen.
CentredFieldAccessible::CentredFieldAccessible(CentredField* field)
    : QAccessibleWidget(field, QAccessible::StaticText) {}

const CentredField& CentredFieldAccessible::field() const {
    return *static_cast<const CentredField*>(widget());
}

void* CentredFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The cast comes before the conversion to void*, since this base's address can differ from
        // the object's own and the caller casts straight back to the text interface.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString CentredFieldAccessible::text(int startOffset, int endOffset) const {
    const QString& all = field().text();
    const auto size = static_cast<int>(all.size());
    // Of 5 characters, 3 to 99 gives the last two; 4 to 2 gives an empty text, as end is never
    // below start.
    const int start = std::clamp(startOffset, 0, size);
    // An end of -1 asks for the text up to its end.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return all.mid(start, end - start);
}

int CentredFieldAccessible::characterCount() const {
    return static_cast<int>(field().text().size());
}

QRect CentredFieldAccessible::characterRect(int offset) const {
    const QRect box = field().characterRect(offset);
    // A line break's box has a height though no width, so it is not null and is mapped like the
    // others.
    return box.isNull() ? QRect() : QRect(field().mapToGlobal(box.topLeft()), box.size());
}

int CentredFieldAccessible::offsetAtPoint(const QPoint& point) const {
    return field().offsetAt(field().mapFromGlobal(point));
}

// An offset equal to characterCount(), the position after the last character, still belongs to the
// run.
QString CentredFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run without attributes of its own covers the whole text.
    *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
    *endOffset = *startOffset < 0 ? -1 : characterCount();
    return {};
}

void CentredFieldAccessible::selection(int /*selectionIndex*/, int* startOffset,
                                       int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

} // namespace klanglupe::platform
