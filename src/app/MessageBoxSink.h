#pragma once

#include <QPointer>
#include <QWidget>

#include "Messages.h"

// Shows the core's messages in a message box with one OK button, captioned
// with the program's name.
class CMessageBoxSink : public IMessageSink {
public:
    void SetParent(QWidget* window) { parent = window; }
    void ShowMessage(const std::string& text) override;

private:
    QPointer<QWidget> parent;
};
