#include "frame/VelkForm.h"

void VelkForm::CleanUp() {}

void VelkForm::LoadScript(const QString& scriptName)
{
    Q_UNUSED(scriptName);
}

void VelkForm::Label5_Click() {}

void VelkForm::File1_Click(int Index)
{
    Q_UNUSED(Index);
}

bool VelkForm::ScriptAvailable(const QString& scriptName)
{
    Q_UNUSED(scriptName);
    return true;
}
