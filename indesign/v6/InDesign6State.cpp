/*
 * Defines the one state object and three global references into its fields.
 */
#include "indesign/v6/InDesign6State.h"

InDesign6State gInDesign6State;

bool& gModalDialogIsShowing = gInDesign6State.modalDialogIsShowing;
QString& relinkOutletPath = gInDesign6State.relinkOutletPath;
QString& outletPath = gInDesign6State.outletPath;
