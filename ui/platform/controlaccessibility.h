// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace klanglupe::platform {

class CentredField;

// What a screen reader finds for the window and each control: its role, its name, its state, and
// for buttons, check boxes and option buttons an action that clicks them. Qt's own
// interfaces serve the frames and plain fields as they are. Call it once Qt is ready;
// calling it again does nothing.
void installControlAccessibility();

// The answer as a screen reader hears it. Once the event that changed the answer fields has been
// handled, their texts become the description of the control holding the focus, which a screen
// reader speaks for it: the focus stays on the clicked button while the answer appears, and the
// fields' own changes are not where the user is. Gathered once an event, so that the whole answer
// is heard once.
class AnswerDescription {
public:
    // fields: the answer fields as they are when the answer is described.
    using Fields = std::function<std::vector<const CentredField*>()>;

    AnswerDescription(QWidget& window, Fields fields);

    // The fields' texts changed.
    void answerChanged();

private:
    void describe();

    QWidget& window_;
    Fields fields_;
    bool pending_ = false;
    QPointer<QWidget> described_; // the control that holds the description
};

} // namespace klanglupe::platform
