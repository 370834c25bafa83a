#pragma once

class PlanTips;
class VelkForm;

// Gives every clickable control of the window a tool tip that says what a click on it does.
void setToolTips(VelkForm& form);

// Gives the entries of the script, date and save lists the plan of the load a click would run,
// made again once the folder or "Load without cleanup" or "Copy to Clipboard" changes.
void setPlanTips(VelkForm& form, PlanTips& tips);
