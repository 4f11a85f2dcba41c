#pragma once

#include "scenario/trade_route_edit.h"
