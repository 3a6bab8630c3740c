// Text-line utilities and Julian day numbers of the EnSim file library.
#pragma once
