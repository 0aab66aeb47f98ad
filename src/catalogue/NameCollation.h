#pragma once
#include <QString>
#include "EngineExport.h"

// The order in which the catalogue sorts names, the order users see in every
// model list: the Windows word sort for ASCII names (a hyphen weighs last, so
// "AB-1" stands beside "AB1"), computed here without asking any locale, so a
// project lists its models in one order on every machine. Levels, each
// deciding only when
// the levels before it tie:
//   1. the characters other than hyphen and apostrophe, letters without
//      regard to case, by the Windows weights: control characters, blanks,
//      then ! " # $ % & ( ) * , . / : ; ? @ [ \ ] ^ _ ` { | } ~ + < = >,
//      then the digits (one by one, "10" before "9"), then the letters;
//      characters above ASCII follow by code; a shorter name that is a
//      prefix of the other comes first;
//   2. case, letter by letter: lower case before upper case;
//   3. the hyphens and apostrophes: a name without them first, then by
//      their positions (earlier first), apostrophe before hyphen;
//   4. code by code, so that only identical names compare equal.
// Answers <0, 0 or >0. A total order: safe for sorting.
QUORENGINE_API int CompareCatalogueNames(const QString& a, const QString& b);
// The same order without regard to case (level 2 left out, level 4 on case-
// folded codes): 0 exactly for names equal without regard to case. Series
// codes sort by it, so codes equal but for case stay together.
QUORENGINE_API int CompareCatalogueNamesNoCase(const QString& a, const QString& b);
