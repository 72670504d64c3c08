/*
 * A line edit that suggests the names handed to Start as the user types, matching any part of a
 * name in any letter case, and reports a choice through Find. Picking a suggestion emits Find with
 * that name. Return emits it with the trimmed text, and blank text emits nothing. Escape emits
 * Cancelled only while no suggestion list is visible.
 */
#include "FindField.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>

CFindField::CFindField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("findField"));
    setClearButtonEnabled(true);
    // The field is at least as wide as that sample text plus 40 pixels, and at most twice that.
    const int wide = fontMetrics().horizontalAdvance(QStringLiteral("查找班级或教师的名字")) + 40;
    setMinimumWidth(wide);
    setMaximumWidth(2 * wide);
    suggestions = new QCompleter(this);
    suggestions->setModel(new QStringListModel(suggestions));
    suggestions->setCaseSensitivity(Qt::CaseInsensitive);
    suggestions->setFilterMode(Qt::MatchContains);
    setCompleter(suggestions);
    connect(suggestions, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) { emit Find(name); });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (!text().trimmed().isEmpty())
            emit Find(text().trimmed());
    });
}

void CFindField::Finish()
{
    if (suggestions->popup())
        suggestions->popup()->hide();
}

void CFindField::Start(const QStringList& offered, const QString& hint)
{
    Finish();
    names = offered;
    static_cast<QStringListModel*>(suggestions->model())->setStringList(names);
    setPlaceholderText(hint);
    clear();
}

void CFindField::keyPressEvent(QKeyEvent* event)
{
    // While the suggestion list is visible, Escape takes the line edit's usual course instead of
    // cancelling.
    if (event->key() == Qt::Key_Escape && !(suggestions->popup() && suggestions->popup()->isVisible())) {
        emit Cancelled();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // A line edit passes Return on to its parents (for a dialog's default
    // button); here it has done its work.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}
