// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practiceendpage.h"

#include "ui/dialogs/marklegend.h"
#include "ui/practicewindow/practicekeyboard.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace klanglupe {

namespace {

constexpr int MissedRows = 3;

// The button has no parent yet; the layout it is put into gives it one, and with it an owner.
QPushButton* button(const QString& text) {
    auto* made = new QPushButton(text);
    made->setAccessibleName(text);
    return made;
}

} // namespace

// Returned without a parent, so the caller must put it into a layout or delete it.
QListWidget* makeHistoryList() {
    auto* list = new QListWidget;
    list->setAccessibleName(QStringLiteral("Bisherige Runden"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Read by the screen reader as a list; its lines are no stop for Tab, so that only the
    // control that has the focus says it has.
    list->setFocusPolicy(Qt::NoFocus);
    // Long lines wrap, so that each is read whole without scrolling sideways.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

PracticeEndPage::PracticeEndPage(PracticeKeyboard& reviewKeyboard, QWidget* parent)
    : QWidget(parent) {
    score_ = new QLabel;
    QFont scoreFont = score_->font();
    scoreFont.setPointSizeF(QFontInfo(scoreFont).pointSizeF() * 2);
    scoreFont.setBold(true);
    score_->setFont(scoreFont);
    history_ = makeHistoryList();
    storeProblem_ = new QLabel;
    storeProblem_->setWordWrap(true);
    storeProblem_->setAccessibleName(QStringLiteral("Speichern"));
    storeProblem_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(score_);
    layout->addWidget(storeProblem_);
    layout->addWidget(new QLabel(QStringLiteral("Verpasste Fragen (zum Ansehen und Anhören "
                                                "auswählen):")));
    layout->addWidget(makeMissedArea(reviewKeyboard), 2);
    // Under the list and the picture, where its row has the page's width.
    layout->addWidget(makeMarkLegend());
    layout->addLayout(makeActions());
    layout->addWidget(new QLabel(QStringLiteral("Bisherige Runden:")));
    layout->addWidget(history_, 1);
}

void PracticeEndPage::showStoreProblem(const QString& problem) {
    storeProblem_->setText(problem);
    storeProblem_->setAccessibleDescription(problem);
    storeProblem_->setVisible(!problem.isEmpty());
}

QWidget* PracticeEndPage::makeMissedArea(PracticeKeyboard& reviewKeyboard) {
    missed_ = new QListWidget;
    missed_->setAccessibleName(QStringLiteral("Verpasste Fragen"));
    missed_->setSelectionMode(QAbstractItemView::SingleSelection);
    opened_ = new QLabel;
    opened_->setWordWrap(true);
    opened_->setAccessibleName(QStringLiteral("Geöffnete Frage"));
    reviewKeyboard.setAccessibleName(QStringLiteral("Klaviatur der geöffneten Frage"));
    reviewKeyboard.setWholeScalesOnly(true);
    // The list as narrow as its lines allow, so that the picture has its own size beside it.
    missed_->setWordWrap(true);
    missed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitMissedWidth({QStringLiteral("Gis-Moll, 2. Umkehrung")});

    auto* shown = new QVBoxLayout;
    shown->addWidget(&reviewKeyboard, 1);
    shown->addWidget(opened_);
    auto* area = new QWidget;
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(missed_, 1);
    layout->addLayout(shown, 2);

    connect(missed_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(missedQuestions_.size())) {
            Q_EMIT missedOpened(missedQuestions_[static_cast<std::size_t>(row)]);
        }
    });
    // A click on the line already open hears it again.
    connect(missed_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = missed_->row(item);
        if (row >= 0 && row < static_cast<int>(missedQuestions_.size()) &&
            row == missed_->currentRow()) {
            Q_EMIT missedOpened(missedQuestions_[static_cast<std::size_t>(row)]);
        }
    });
    return area;
}

QLayout* PracticeEndPage::makeActions() {
    again_ = button(QStringLiteral("Noch einmal"));
    again_->setAccessibleDescription(QStringLiteral("Nur die verpassten Fragen noch einmal"));
    newRound_ = button(QStringLiteral("Neue Runde"));
    otherChoice_ = button(QStringLiteral("Andere Auswahl"));
    statistics_ = button(QStringLiteral("Statistik"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(again_);
    actions->addWidget(newRound_);
    actions->addWidget(otherChoice_);
    actions->addWidget(statistics_);
    actions->addStretch(1);
    return actions;
}

void PracticeEndPage::fitMissedWidth(const QStringList& texts) {
    // The narrowest width at which each line takes at most three rows, and no narrower than a
    // triad's name needs on one: a long name (a major seventh chord in an inversion, a further
    // kind) no longer stands a word to a row, and the picture keeps its own size beside the list.
    const QFontMetrics metrics = missed_->fontMetrics();
    const int slack = 2 * metrics.averageCharWidth();
    int needed = metrics.horizontalAdvance(QStringLiteral("Gis-Moll, 2. Umkehrung"));
    for (const QString& text : texts) {
        int narrow = needed;
        int wide = std::max(needed, metrics.horizontalAdvance(text));
        while (narrow < wide) {
            const int middle = (narrow + wide) / 2;
            const QRect wrapped = metrics.boundingRect(
                QRect(0, 0, middle, 100 * metrics.lineSpacing()), Qt::TextWordWrap, text);
            if (wrapped.height() <= MissedRows * metrics.lineSpacing()) {
                wide = middle;
            } else {
                narrow = middle + 1;
            }
        }
        needed = std::max(needed, narrow);
    }
    // As wide as that, neither squeezed by the picture beside it nor wider.
    missed_->setFixedWidth(needed + slack + 2 * missed_->frameWidth() +
                           missed_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void PracticeEndPage::showMissed(const std::vector<ChordSelection>& missed,
                                 const QStringList& texts) {
    missedQuestions_ = missed;
    fitMissedWidth(texts);
    const QSignalBlocker quiet(missed_);
    missed_->clear();
    missed_->addItems(texts);
    missed_->setCurrentRow(-1);
    missed_->setEnabled(!missed.empty());
    opened_->clear();
}

void PracticeEndPage::showOpened(const QString& name) {
    opened_->setText(name);
    // A chord named in words may take more than a line beside the picture.
    opened_->setMinimumHeight(opened_->heightForWidth(std::max(1, opened_->width())));
    opened_->setAccessibleName(QStringLiteral("Geöffnete Frage: ") + name);
}

} // namespace klanglupe
