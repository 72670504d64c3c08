#pragma once

#include <memory>

#include "SkedDoc.h"

// A school of the largest size the model holds: 12 grades of 50 classes,
// 10 period rows (one early and one evening self-study) on 7 days, 17
// courses a class, each teacher giving one subject to two classes of a
// grade, and about `fill` of the regular cells holding a lesson.
std::unique_ptr<CSkedDoc> BuildSyntheticSchool(double fill = 0.8, unsigned seed = 1);
