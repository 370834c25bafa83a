#include "frame/VelkForm.h"

void VelkForm::LoadPnames() {}

void VelkForm::InitMISN() {}

void VelkForm::ShowCurrentSlots() {}

void VelkForm::WriteMisnFiles() {}

void VelkForm::MISNList_Click() {}

void VelkForm::Command1_Click() {}

void VelkForm::Label18_Click() {}
