#pragma once

#include <QLineEdit>
#include <QStringList>

class QCompleter;

// The small search field of "查找" (Ctrl+F): a line with the names it may
// find offered as the user types. Enter asks to go to the name, Escape
// gives up; either way the window decides when the field goes away.
class CFindField : public QLineEdit {
    Q_OBJECT
public:
    explicit CFindField(QWidget* parent);

    // Empties the field and offers these names, under the hint.
    void Start(const QStringList& names, const QString& hint);
    [[nodiscard]] QStringList Names() const { return names; }
    // Closes the list of names offered, which would take the keyboard
    // back to the field.
    void Finish();

signals:
    void Find(const QString& text);
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCompleter* suggestions = nullptr;
    QStringList names;
};
