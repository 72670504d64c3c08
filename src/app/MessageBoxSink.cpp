/*
 * Turns each core message into a modal OK box over the parent.
 */
#include "MessageBoxSink.h"

#include <QMessageBox>

void CMessageBoxSink::ShowMessage(const std::string& text)
{
    QMessageBox::information(parent, QStringLiteral("sked"), QString::fromStdString(text), QMessageBox::Ok);
}
