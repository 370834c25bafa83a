#include "frame/VelkForm.h"

void VelkForm::LoadMusicList() {}

void VelkForm::List2_Click() {}
