// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string_view>

#include "calc/selection/selection_tracer.h"
#include "calc/working_texts.h"
#include "form/field.h"
#include "form/form.h"

namespace poteri {

// The calculator's one form. Its fields are the whole state of the program:
// every input, derived input, result and message is the text, item index and
// flags of a field, and the handlers re-read them on every run. The names are
// transliterated Russian, glossed here once each; the README lists the
// recurring words.
//
// The fields and the form-wide routines (messages, key filter, activation)
// are defined with the form; each tab's initial state, wiring, clearing
// routine, tables, handlers and description live in the tab's own folder.
class TForm2 : public Form {
 public:
  // A handler, named so that a misspelt one does not compile.
  using Handler = void (TForm2::*)(Object*);

  TForm2();

  // Tab "Постоянный ток".
  Field MaterialDC{*this, "MaterialDC", FieldKind::DropDownList};      // conductor material
  Field DlinaDC{*this, "DlinaDC", FieldKind::Text};                    // cable length, m
  Field SechenieDC{*this, "SechenieDC", FieldKind::EditableCombo};     // conductor section, mm²
  Field SD{*this, "SD", FieldKind::RadioGroup};                        // by section or by diameter
  Field DiametrDC{*this, "DiametrDC", FieldKind::Text};                // conductor diameter, mm
  Field MoshnostDC{*this, "MoshnostDC", FieldKind::Text};              // load power, W
  Field MoshnostTokDC{*this, "MoshnostTokDC", FieldKind::RadioGroup};  // load by P, I or R
  Field TokDC{*this, "TokDC", FieldKind::Text};                        // load current, A
  Field Soprotivlenie{*this, "Soprotivlenie", FieldKind::Text};        // load resistance, Ω
  Field NaprajenieDC{*this, "NaprajenieDC", FieldKind::Text};          // supply voltage, V
  Field TemperaturaDC{*this, "TemperaturaDC", FieldKind::Text};        // conductor temperature, °C
  Field PoteriDC{*this, "PoteriDC", FieldKind::Result};                // voltage loss, V
  Field PoteriPDC{*this, "PoteriPDC", FieldKind::Result};              // voltage loss, %
  Field RActivDC{*this, "RActivDC", FieldKind::Result};                // wire resistance, Ω
  Field NaprajenieNDC{*this, "NaprajenieNDC", FieldKind::Result};      // voltage at the load, V
  Field OshibkaDC{*this, "OshibkaDC", FieldKind::Memo};                // error memo

  // Tab "Переменный ток".
  Field MaterialAC{*this, "MaterialAC", FieldKind::DropDownList};  // aluminium or copper
  Field DlinaAC{*this, "DlinaAC", FieldKind::Text};                // cable length, m
  Field SechenieAC{*this, "SechenieAC", FieldKind::DropDownList};  // section, mm², from UdelReact
  Field MoshnostAC{*this, "MoshnostAC", FieldKind::Text};          // load power, W
  Field MoshnostTokAC{*this, "MoshnostTokAC", FieldKind::RadioGroup};  // load by power or current
  Field TokAC{*this, "TokAC", FieldKind::Text};                        // load current, A
  Field NaprajenieAC{*this, "NaprajenieAC", FieldKind::Text};          // supply voltage, V
  Field FazaAC{*this, "FazaAC", FieldKind::RadioGroup};                // phases: 1, 2 or 3
  Field KMoshnostAC{*this, "KMoshnostAC", FieldKind::Text};            // power factor cos φ
  Field TemperaturaAC{*this, "TemperaturaAC", FieldKind::Text};        // conductor temperature, °C
  Field PoteriAC{*this, "PoteriAC", FieldKind::Result};                // voltage loss, V
  Field PoteriPAC{*this, "PoteriPAC", FieldKind::Result};              // voltage loss, %
  Field RActivAC{*this, "RActivAC", FieldKind::Result};                // wire resistance, Ω
  Field RMoshnostAC{*this, "RMoshnostAC", FieldKind::Result};          // reactive power, var
  Field NaprajenieNAC{*this, "NaprajenieNAC", FieldKind::Result};      // voltage at the load, V
  Field OshibkaAC{*this, "OshibkaAC", FieldKind::Memo};                // error memo

  // Tab "Подбор кабеля" (S for Spravka, "reference").
  Field MaterialS{*this, "MaterialS", FieldKind::DropDownList};      // aluminium or copper
  Field DlinaS{*this, "DlinaS", FieldKind::Text};                    // cable length, m
  Field MoshnostS{*this, "MoshnostS", FieldKind::Text};              // load power, W
  Field MoshnostTokS{*this, "MoshnostTokS", FieldKind::RadioGroup};  // load by power or current
  Field TokS{*this, "TokS", FieldKind::Text};                        // load current, A
  Field KMoshnostS{*this, "KMoshnostS", FieldKind::Text};            // power factor cos φ
  Field FazaS{*this, "FazaS", FieldKind::RadioGroup};                // phases: 1, 2 or 3
  Field NaprajenieS{*this, "NaprajenieS", FieldKind::Text};          // supply voltage, V
  Field DopPoteriS{*this, "DopPoteriS", FieldKind::Text};            // allowed voltage loss, %
  Field TemperaturaS{*this, "TemperaturaS", FieldKind::Text};        // conductor temperature, °C
  Field SposobS{*this, "SposobS", FieldKind::DropDownList};          // laying method
  Field SechenieS{*this, "SechenieS", FieldKind::Result};            // chosen section, mm²
  Field RActivS{*this, "RActivS", FieldKind::Result};                // wire resistance, Ω
  Field NaprajenieNS{*this, "NaprajenieNS", FieldKind::Result};      // voltage at the load, V
  Field PoteriS{*this, "PoteriS", FieldKind::Result};                // voltage loss, V
  Field PoteriPS{*this, "PoteriPS", FieldKind::Result};              // voltage loss, %
  Field OshibkaS{*this, "OshibkaS", FieldKind::Memo};                // error memo

  // The maker's credit line over the tabs.
  Field Label40{*this, "Label40", FieldKind::Label};

  // Form-wide handlers. A handler is named for the first field it was
  // written for; each answers the fields said beside it.

  // The first calculation of every tab, in the order of the tabs.
  void FormActivate(Object* Sender);
  // A click on the maker's credit line Label40; there is no button.
  void BitBtn1Click(Object* Sender);
  // Every numeric field's typed keys.
  void KeyPress(Object* Sender, char32_t& Key);

  // Direct current.
  void RaschetDC(Object* Sender);  // the calculation; answers no field itself
  // Any DC input but the section and the diameter: derives the load's power,
  // current or resistance from the other two, then calculates.
  void MoshnostDCChange(Object* Sender);
  // The section and the diameter: derives the one from the other.
  void SechenieDCChange(Object* Sender);
  void SDClick(Object* Sender);
  void MoshnostTokDCClick(Object* Sender);

  // Alternating current.
  // The material, length, section and temperature: calculates.
  void RaschetAC(Object* Sender);
  // The power, current, voltage and power factor: derives the load, then
  // calculates.
  void MoshnostACChange(Object* Sender);
  void MoshnostTokACClick(Object* Sender);
  // Presets the voltage for the phases chosen.
  void FazaACClick(Object* Sender);

  // Cable selection.
  // The material, length, allowed loss, temperature and laying: selects.
  void RaschetS(Object* Sender);
  // The power, current, voltage and power factor: derives the load, then
  // selects.
  void MoshnostSChange(Object* Sender);
  void MoshnostTokSClick(Object* Sender);
  void FazaSClick(Object* Sender);

  // Clearing routines (Prervat, "abort"): empty the tab's results and hide its
  // error memo. Prervat without a suffix is the AC tab's.
  void PrervatDC();
  void Prervat();
  void PrervatS();

  // Whoever listens for the sections the cable selection tries; none by
  // default.
  void SetSelectionTracer(SelectionTracer* tracer) { selectionTracer_ = tracer; }

  // Each tab's fields: their initial state, the handler each one's change
  // runs, and the numeric fields whose typed keys pass the key filter. The
  // tab's description names it, and making the form runs it.
  void BuildDCTab();
  void BuildACTab();
  void BuildSelectionTab();

 private:
  using Clearing = void (TForm2::*)();

  // The AC and the selection tabs describe the load alike: by power or by
  // current, the other derived from the voltage, the power factor and the
  // number of phases.
  struct LoadFields {
    Field& mode;
    Field& power;
    Field& current;
    Field& voltage;
    Field& powerFactor;
    Field& phases;
    Clearing clear;
    Handler calculate;
  };
  LoadFields ACLoad();
  LoadFields SelectionLoad();
  void InitLoad(const LoadFields& tab);
  void DeriveLoad(const LoadFields& tab, Object* Sender);
  void SwitchLoadMode(const LoadFields& tab);

  struct Wiring {
    Field& field;
    Handler handler;
  };
  void Wire(std::initializer_list<Wiring> wiring);
  void FilterKeys(std::initializer_list<Field*> fields);

  // Reads a field's text and stores it as the named quantity.
  Real StoreRead(std::string_view name, const Field& field) const;
  // True when one of a calculation's inputs is empty: it then only clears.
  static bool AnyEmpty(std::initializer_list<const Field*> inputs);

  // A conductor's resistivity R0, Ом·мм²/м, and its temperature coefficient
  // tks, 1/°С.
  struct Resistivity {
    Real R0;
    Real tks;
  };
  // From the DC tab's own material table, read like typed texts.
  Resistivity StoreMaterialDC() const;
  // From the aluminium or copper chosen on the AC or the selection tab.
  Resistivity StoreConductor(const Field& material) const;
  // How many of the line's wires count, k, and the reactive power Q in ВАр.
  struct LineFactors {
    Real k;
    Real Q;
  };
  LineFactors StoreLineFactors(bool threePhase, Real Sin, Real U, Real I) const;
  // The loss in per cent of the supply voltage, and the voltage at the load.
  Real StoreLossPercent(Real U, Real Delta) const;
  Real StoreLoadVoltage(Real U, Real Delta) const;
  // Each result written with the result decimals, in the order given.
  struct Result {
    Field& field;
    Real value;
  };
  static void WriteResults(std::initializer_list<Result> results);
  // The cable selection takes up a section, and what it made of it, told to
  // a tracer that listens for them.
  void TraceCandidate(std::string_view section) const;
  void TraceVerdict(Verdict verdict) const;

  // A refused input: the tab's results emptied and the message as the one
  // line of its memo.
  void ShowMessage(Clearing clear, Field& memo, std::string_view message);
  // The same for a power limit: the message ends in the limit in watts.
  void ShowPowerLimit(Clearing clear, Field& memo, std::string_view message, Real limit);

  SelectionTracer* selectionTracer_ = nullptr;
};

// With no tracer listening, each costs one test of a null pointer.
inline void TForm2::TraceCandidate(std::string_view section) const {
  if (selectionTracer_)
    selectionTracer_->Candidate(section);
}

inline void TForm2::TraceVerdict(Verdict verdict) const {
  if (selectionTracer_)
    selectionTracer_->Decided(verdict);
}

// A field of the form, named so that a misspelt name does not compile.
using Member = Field TForm2::*;

// Reads a field's text by the reading rule and stores it as a quantity: the
// extended value rounded to double, which is what every later use and every
// test for zero sees.
Real Read(const Field& field);
// Reads a table cell by the reading rule, to a double as well.
Real Read(std::string_view text);
// Writes a quantity into a field by the writing rule with k decimals.
void Write(Field& field, Real value, int k);

// The maker's page, opened by a click on the credit line: the program's own
// About page, with its version and licence, which the desktop finds where the
// program was installed.
inline constexpr std::string_view kMakerUrl = "about.html";
inline constexpr std::string_view kMakerCredit = "© Poteri, 2026";

}  // namespace poteri
