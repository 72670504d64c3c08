#pragma once

#include <memory>

#include "SkedDoc.h"

// A school of the largest size the model holds: 12 grades of 50 classes,
// 10 period rows (one early and one evening self-study) on 7 days, 17
// courses a class, each teacher giving one subject to two classes of a
// grade, and about `fill` of the regular cells holding a lesson (0 leaves
// the timetable empty, as automatic scheduling starts from).
//
// Fills a freshly constructed document, so that a class derived from
// CSkedDoc (one answering the teacher queries another way) gets exactly the
// same school as BuildSyntheticSchool with the same fill and seed.
void FillSyntheticSchool(CSkedDoc& doc, double fill = 0.8, unsigned seed = 1);
std::unique_ptr<CSkedDoc> BuildSyntheticSchool(double fill = 0.8, unsigned seed = 1);
