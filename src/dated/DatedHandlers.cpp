#include "frame/VelkForm.h"

void VelkForm::FillDateList() {}

void VelkForm::CopyDateFiles() {}

void VelkForm::DateList_Click() {}

void VelkForm::CarFile_MouseMove(QPoint position)
{
    Q_UNUSED(position);
}

void VelkForm::CarFile_Click() {}
