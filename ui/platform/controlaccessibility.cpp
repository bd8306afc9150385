// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/controlaccessibility.h"

#include "ui/platform/centredfield.h"
#include "ui/platform/centredfieldaccessible.h"
#include "ui/platform/picturecontrol.h"
#include "ui/platform/toplevelwidget.h"
#include "ui/platform/windowsurface.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidgetList>

#include <algorithm>
#include <utility>

namespace klanglupe::platform {

namespace {

// The tool's one picture is the keyboard.
constexpr const char* PictureName = "Klaviatur";

// A button, check box or option button. Qt's own interface calls a checkable button
// an option button only when the button keeps its siblings exclusive itself (ours leave that to
// their group), and its actions change a button's state without a click, which would pass the
// control rules by. Here every action is a click, so the tool hears of it as of the mouse's.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    [[nodiscard]] QAccessible::Role role() const override {
        if (!button()->isCheckable()) {
            return QAccessible::Button;
        }
        // A push button that stays pressed is a toggle button, but Qt 6.4's bridge to the
        // accessibility bus names no role a toggle button and drops the checkable state: a button
        // role would reach a screen reader as a push button with no state to speak while it is
        // released. As a check box its state is always heard.
        return qobject_cast<QRadioButton*>(button()) != nullptr ? QAccessible::RadioButton
                                                                : QAccessible::CheckBox;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return button()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    [[nodiscard]] QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << clickAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != clickAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled()) {
            button()->click();
        }
    }

private:
    [[nodiscard]] QAbstractButton* button() const {
        return static_cast<QAbstractButton*>(widget());
    }

    [[nodiscard]] QString clickAction() const {
        return button()->isCheckable() ? toggleAction() : pressAction();
    }
};

// The window as a screen reader walks it: its controls, in the order they were created. The
// drawing surface stacked over them is only paint and stays out of the way.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    [[nodiscard]] int childCount() const override { return static_cast<int>(controls().size()); }

    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const QWidgetList list = controls();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(controls().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    [[nodiscard]] QWidgetList controls() const {
        QWidgetList list;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control != nullptr && !control->isWindow() &&
                qobject_cast<WindowSurface*>(control) == nullptr) {
                list.append(control);
            }
        }
        return list;
    }
};

// Asked for every class of an object, most derived first, before Qt's own factory.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TopLevelWidget::staticMetaObject.className())) {
        return new WindowAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(PictureControl::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic,
                                     QString::fromLatin1(PictureName));
    }
    if (className == QLatin1String(CentredField::staticMetaObject.className())) {
        return new CentredFieldAccessible(static_cast<CentredField*>(object));
    }
    for (const QMetaObject* buttonClass :
         {&QPushButton::staticMetaObject, &QCheckBox::staticMetaObject,
          &QRadioButton::staticMetaObject}) {
        if (className == QLatin1String(buttonClass->className())) {
            return new ButtonAccessible(static_cast<QAbstractButton*>(object));
        }
    }
    return nullptr;
}

} // namespace

void installControlAccessibility() {
    QAccessible::installFactory(controlInterface);
}

AnswerDescription::AnswerDescription(QWidget& window, Fields fields)
    : window_(window), fields_(std::move(fields)) {}

void AnswerDescription::answerChanged() {
    if (pending_) {
        return;
    }
    pending_ = true;
    QMetaObject::invokeMethod(
        &window_, [this] { describe(); }, Qt::QueuedConnection);
}

void AnswerDescription::describe() {
    pending_ = false;
    std::vector<const CentredField*> fields = fields_();
    // In reading order, left to right; each line a sentence of its own, so that the line breaks
    // are heard as pauses.
    std::stable_sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) {
        return a->geometry().left() < b->geometry().left();
    });
    QStringList lines;
    for (const CentredField* field : fields) {
        lines << field->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    const QString answer = lines.join(QLatin1String(". "));
    // The window's focus child, also while another window is active for a moment.
    QWidget* focused = window_.focusWidget();
    if (focused != nullptr && focused->parentWidget() != &window_) {
        focused = nullptr;
    }
    if (!described_.isNull() && described_ != focused) {
        described_->setAccessibleDescription(QString());
    }
    described_ = focused;
    if (focused == nullptr) {
        return;
    }
    if (focused->accessibleDescription() != answer) {
        focused->setAccessibleDescription(answer);
    } else if (!answer.isEmpty()) {
        // The same answer again is news all the same.
        QAccessibleEvent event(focused, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace klanglupe::platform
