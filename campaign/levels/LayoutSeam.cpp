#include "campaign/levels/LayoutSeam.h"

LayoutSeam::Builder LayoutSeam::buildLayout;
