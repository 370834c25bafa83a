/*
 * Gives these handlers of the form empty bodies, so the clicks, double-clicks and mouse moves they
 * receive change nothing.
 */
#include "frame/VelkForm.h"

void VelkForm::Label20_Click() {}

void VelkForm::Label23_Click() {}

void VelkForm::Label13_DblClick() {}

void VelkForm::Label12_DblClick() {}

void VelkForm::Label10_MouseMove() {}

void VelkForm::Label14_MouseMove() {}

void VelkForm::Label11_Click() {}
