// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/window.h"

#include "ui/platform/accessibilitybridge.h"
#include "ui/platform/appicon.h"
#include "ui/platform/centredfield.h"
#include "ui/platform/controlaccessibility.h"
#include "ui/platform/exclusivegroup.h"
#include "ui/platform/font.h"
#include "ui/platform/fontface.h"
#include "ui/platform/frameextents.h"
#include "ui/platform/imageobject.h"
#include "ui/platform/keyfilter.h"
#include "ui/platform/picturecontrol.h"
#include "ui/platform/placement.h"
#include "ui/platform/toplevelwidget.h"
#include "ui/platform/wholeareabutton.h"
#include "ui/platform/windowloss.h"
#include "ui/platform/windowsurface.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QString>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>
#include <utility>

namespace klanglupe::platform {

namespace {

QString toQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A carriage return in a field's text starts a new line.
QString fieldText(std::string_view text) {
    QString converted = toQString(text);
    converted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return converted;
}

QWidget* makeField(QWidget* parent, std::string_view text, bool centred) {
    if (centred) {
        auto* field = new CentredField(parent);
        field->setText(fieldText(text));
        return field;
    }
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(fieldText(text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The text of a kept control of kind, as a new one would show it.
void setText(QWidget& control, ControlKind kind, std::string_view text) {
    if (kind == ControlKind::CentredField) {
        static_cast<CentredField&>(control).setText(fieldText(text));
    } else if (kind == ControlKind::PlainField) {
        static_cast<QLabel&>(control).setText(fieldText(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(toQString(text));
    }
}

// Frames only decorate: they must never take a click meant for a control they surround.
QGroupBox* makeFrame(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

// Reports nothing; used while no window is open.
class NoSurface : public DrawingSurface {
public:
    bool beginDrawing() override { return false; }
    void drawFilledCircle(int, int, int, Rgb) override {}
    void endDrawing() override {}
};

} // namespace

struct Window::Impl {
    struct Control {
        QPointer<QWidget> widget;
        ControlKind kind = ControlKind::PlainField;
    };

    std::function<void(int)> controlEvent;
    std::function<void()> closeRequest;
    std::function<void(int)> functionKey;
    NoSurface noSurface;
    std::map<int, Control> controls;
    // The group of the run of option buttons being created; a control of any other kind ends it.
    QPointer<QButtonGroup> optionGroup;
    WindowSurface* windowSurface = nullptr; // a child of top
    KeyFilter* keyFilter = nullptr;         // a child of top
    std::unique_ptr<WindowLossWatch> lossWatch;
    std::unique_ptr<AnswerDescription> answerDescription;
    // The window made by prepare() until open() shows it, with what it was made for.
    std::unique_ptr<TopLevelWidget> prepared;
    QString preparedTitle;
    QSize preparedSize;
    // Last, so that the widgets go first, while the handlers they might call still exist.
    std::unique_ptr<TopLevelWidget> top;
    // Before either window, which it asks about.
    std::unique_ptr<FrameExtentsQuestion> frameQuestion;
    // Begun when the window is prepared, finished when it is opened.
    AccessibilityBridgeStart bridgeStart;

    [[nodiscard]] QWidget* find(int number, ControlKind* kind = nullptr) const {
        const auto found = controls.find(number);
        if (found == controls.end() || found->second.widget.isNull()) {
            return nullptr;
        }
        if (kind != nullptr) {
            *kind = found->second.kind;
        }
        return found->second.widget.data();
    }

    void report(int number) const {
        if (controlEvent) {
            controlEvent(number);
        }
    }

    // Replacing a control may happen inside the old control's own click: hide it now and let
    // Qt delete it once its handler has returned.
    void retire(int number) {
        const auto found = controls.find(number);
        if (found == controls.end()) {
            return;
        }
        if (QWidget* old = found->second.widget.data()) {
            if (auto* button = qobject_cast<QAbstractButton*>(old); button && button->group()) {
                button->group()->removeButton(button);
            }
            old->hide();
            old->deleteLater();
        }
        controls.erase(found);
    }

    // The control under number when it can be cleared in place to what a new control of kind
    // would be: showing, hiding and deleting widgets repaints their neighbours, makes Qt ask the
    // window system where the pointer is, and gives assistive technology objects that vanish.
    // An option button belongs to the group of its run and a control holding the focus would
    // hand it on when replaced, so those two are still replaced.
    [[nodiscard]] QWidget* reusable(int number, ControlKind kind) const {
        ControlKind held = kind;
        QWidget* widget = find(number, &held);
        if (widget == nullptr || held != kind || kind == ControlKind::OptionButton ||
            widget->hasFocus()) {
            return nullptr;
        }
        return widget;
    }

    // Everything a new control has: the default GUI font, no colours of its own, enabled,
    // released, and the place asked for.
    void clearInPlace(QWidget* widget, ControlKind kind, QRect area) {
        optionGroup = nullptr;
        widget->setFont(defaultGuiFont());
        widget->setPalette(QPalette());
        widget->setAutoFillBackground(false);
        widget->setEnabled(true);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setDown(false);
            button->setChecked(false);
        }
        widget->setGeometry(area);
        // A new control paints over the circles in its area; the kept one is painted anew there.
        windowSurface->clearArea(widget->geometry());
        widget->update();
        if (kind == ControlKind::CentredField) {
            answerChanged();
        }
    }

    // The centred fields' texts changed: the answer is described anew once the event is handled.
    void answerChanged() const {
        if (answerDescription) {
            answerDescription->answerChanged();
        }
    }

    // The answer fields as they are now, for the answer's description.
    [[nodiscard]] std::vector<const CentredField*> answerFields() const {
        std::vector<const CentredField*> fields;
        for (const auto& [number, control] : controls) {
            if (control.kind == ControlKind::CentredField && !control.widget.isNull()) {
                fields.push_back(static_cast<const CentredField*>(control.widget.data()));
            }
        }
        return fields;
    }

    // The window with its title, icon and size, not yet shown; on a screen with its native
    // window made, and the window manager asked for its frame, which the placing takes later.
    std::unique_ptr<TopLevelWidget> makeTopLevel(std::string_view title, QSize clientSize) {
        auto made = std::make_unique<TopLevelWidget>();
        made->setWindowTitle(toQString(title));
        made->setWindowIcon(applicationIcon());
        made->resize(clientSize);
        if (QGuiApplication::primaryScreen() != nullptr) {
            made->winId(); // makes the native window, so that its frame can be known before mapping
            if (QWindow* native = made->windowHandle()) {
                frameQuestion = std::make_unique<FrameExtentsQuestion>(*native);
            }
        }
        return made;
    }

    // Gives the window its surface, its keys and its close request.
    void equip(TopLevelWidget& made) {
        // The window may have been made before the application had its look: Qt hands a new
        // application font on to the windows there are, but not a new application palette.
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(&made, &paletteChange);
        made.setCloseRequestHandler([this] { requestClose(); });
        windowSurface = new WindowSurface(&made);
        keyFilter = new KeyFilter(&made);
        keyFilter->setFunctionKeyHandler([this](int number) {
            if (functionKey) {
                functionKey(number);
            }
        });
        made.installEventFilter(keyFilter);
    }

    // The frame the window manager answered, once; none when it was never asked.
    [[nodiscard]] QMargins takeFrameAnswer() {
        const QMargins frame = frameQuestion ? frameQuestion->answer() : QMargins();
        frameQuestion.reset();
        return frame;
    }

    // A window destroyed by another program counts as the close request: the tool cannot go on
    // without it.
    void watchForLoss(const QWidget& shown) {
        if (const QWindow* native = shown.windowHandle()) {
            lossWatch = std::make_unique<WindowLossWatch>(*native, [this] { requestClose(); });
        }
    }

    void requestClose() const {
        if (closeRequest) {
            closeRequest();
        }
    }

    QAbstractButton* makeButton(int number, ControlKind kind, const QString& text) {
        QAbstractButton* button = nullptr;
        switch (kind) {
        case ControlKind::ToggleButton:
            button = new QPushButton(text, top.get());
            button->setCheckable(true);
            break;
        case ControlKind::PushButton:
            button = new QPushButton(text, top.get());
            break;
        case ControlKind::CheckBox:
            button = new WholeAreaButton<QCheckBox>(text, top.get());
            break;
        default:
            button = new WholeAreaButton<QRadioButton>(text, top.get());
            joinOptionGroup(button);
            break;
        }
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(keyFilter);
        // Only the user's clicks are events; states set by the program raise none.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, number](bool) { report(number); });
        return button;
    }

    void joinOptionGroup(QAbstractButton* button) {
        if (optionGroup.isNull()) {
            optionGroup = new QButtonGroup(top.get());
            optionGroup->setExclusive(true);
        }
        button->setAutoExclusive(false);
        optionGroup->addButton(button);
    }

    void place(int number, ControlKind kind, QWidget* widget, QRect area) {
        if (kind != ControlKind::OptionButton) {
            optionGroup = nullptr;
        }
        widget->setFont(defaultGuiFont());
        widget->setGeometry(area);
        controls[number] = Control{widget, kind};
        widget->show();
        windowSurface->clearArea(widget->geometry());
        windowSurface->keepOnTop();
        if (kind == ControlKind::CentredField) {
            answerChanged();
        }
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() = default;

void Window::prepare(std::string_view title, int clientWidth, int clientHeight) {
    if (impl_->top || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        clientWidth <= 0 || clientHeight <= 0) {
        return;
    }
    impl_->frameQuestion.reset();
    installControlAccessibility();
    impl_->prepared = impl_->makeTopLevel(title, QSize(clientWidth, clientHeight));
    impl_->bridgeStart.begin();
    impl_->preparedTitle = toQString(title);
    impl_->preparedSize = QSize(clientWidth, clientHeight);
}

bool Window::open(std::string_view title, int clientWidth, int clientHeight) {
    if (impl_->top || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        clientWidth <= 0 || clientHeight <= 0) {
        return isOpen();
    }
    const QSize clientSize(clientWidth, clientHeight);
    if (!impl_->prepared || impl_->preparedTitle != toQString(title) ||
        impl_->preparedSize != clientSize) {
        prepare(title, clientWidth, clientHeight);
    }
    auto top = std::move(impl_->prepared);
    impl_->equip(*top);
    impl_->bridgeStart.finish();
    placeCentredOnPrimaryScreen(*top, clientSize, impl_->takeFrameAnswer());
    // No control has the focus until the user moves it there: the window keeps it itself.
    top->setFocus(Qt::OtherFocusReason);
    top->show();
    impl_->watchForLoss(*top);
    impl_->answerDescription =
        std::make_unique<AnswerDescription>(*top, [this] { return impl_->answerFields(); });
    impl_->top = std::move(top);
    return true;
}

bool Window::isOpen() const {
    return impl_->top != nullptr && impl_->top->isVisible();
}

void Window::createControl(int number, ControlKind kind, Place place, std::string_view text) {
    if (!impl_->top) {
        return;
    }
    if (kind == ControlKind::Picture) {
        createPicture(number, place, nullptr);
        return;
    }
    const QRect area(place.left, place.top, place.width, place.height);
    if (QWidget* kept = impl_->reusable(number, kind)) {
        setText(*kept, kind, text);
        impl_->clearInPlace(kept, kind, area);
        return;
    }
    impl_->retire(number);
    QWidget* widget = nullptr;
    switch (kind) {
    case ControlKind::Frame:
        widget = makeFrame(impl_->top.get());
        break;
    case ControlKind::CentredField:
        widget = makeField(impl_->top.get(), text, true);
        break;
    case ControlKind::PlainField:
        widget = makeField(impl_->top.get(), text, false);
        break;
    default:
        widget = impl_->makeButton(number, kind, toQString(text));
        break;
    }
    impl_->place(number, kind, widget, area);
}

void Window::createPicture(int number, Place place, const ImageObject* image) {
    if (!impl_->top) {
        return;
    }
    const QImage shown = image != nullptr ? image->qImage() : QImage();
    const std::span<const int> rows =
        image != nullptr ? image->structureRows() : std::span<const int>();
    const QSize asked(place.width, place.height);
    if (auto* kept = static_cast<PictureControl*>(impl_->reusable(number, ControlKind::Picture))) {
        kept->reset(shown, asked, rows);
        impl_->clearInPlace(kept, ControlKind::Picture,
                            QRect(QPoint(place.left, place.top), kept->size()));
        return;
    }
    impl_->retire(number);
    auto* picture = new PictureControl(impl_->top.get(), shown, asked, rows);
    QObject::connect(picture, &PictureControl::activated, picture,
                     [this, number] { impl_->report(number); });
    impl_->place(number, ControlKind::Picture, picture,
                 QRect(QPoint(place.left, place.top), picture->size()));
    // Painted with the rest of the event's changes once the event is handled: painting it here
    // at once put a frame of the bare picture, without the new marks, on the screen first.
}

int Window::state(int number) const {
    const auto* button = qobject_cast<const QAbstractButton*>(impl_->find(number));
    return button != nullptr && button->isCheckable() && button->isChecked() ? 1 : 0;
}

void Window::setState(int number, int state) {
    auto* button = qobject_cast<QAbstractButton*>(impl_->find(number));
    if (button == nullptr || !button->isCheckable()) {
        return;
    }
    if (state == 0) {
        uncheckButton(*button);
    } else {
        button->setChecked(true);
    }
}

void Window::setEnabled(int number, bool enabled) {
    if (QWidget* widget = impl_->find(number)) {
        widget->setEnabled(enabled);
    }
}

void Window::setFont(int number, const Font& font) {
    if (QWidget* widget = impl_->find(number)) {
        widget->setFont(font.qFont());
    }
}

void Window::setBackground(int number, Rgb colour) {
    if (QWidget* widget = impl_->find(number)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window,
                         QColor(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                                std::clamp(colour.blue, 0, 255)));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

DrawingSurface& Window::surface() {
    if (impl_->windowSurface != nullptr && impl_->top) {
        return *impl_->windowSurface;
    }
    return impl_->noSurface;
}

void Window::setControlEventHandler(std::function<void(int number)> handler) {
    impl_->controlEvent = std::move(handler);
}

void Window::setCloseRequestHandler(std::function<void()> handler) {
    impl_->closeRequest = std::move(handler);
}

void Window::setFunctionKeyHandler(std::function<void(int functionKeyNumber)> handler) {
    impl_->functionKey = std::move(handler);
}

void Window::close() {
    impl_->lossWatch.reset();
    if (impl_->top) {
        impl_->top->closeForReal();
    }
}

QWidget* Window::widget() const {
    return impl_->top.get();
}

QWidget* Window::control(int number) const {
    return impl_->find(number);
}

QWidget* Window::surfaceWidget() const {
    return impl_->top ? impl_->windowSurface : nullptr;
}

} // namespace klanglupe::platform
