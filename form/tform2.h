// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "field.h"
#include "form.h"

namespace poteri {

// The calculator's one form. Its fields are the whole state of the program:
// every input, derived input, result and message is the text, item index and
// flags of a field, and the handlers re-read them on every run.
//
// The fields and the form-wide routines (clearing, messages, key filter,
// activation) are defined with the form; each tab's initial state, tables and
// handlers live with that tab's calculator.
class TForm2 : public Form {
 public:
  TForm2();

  // Tab "Постоянный ток".
  Field MaterialDC{*this, "MaterialDC", FieldKind::DropDownList};
  Field DlinaDC{*this, "DlinaDC", FieldKind::Text};
  Field SechenieDC{*this, "SechenieDC", FieldKind::EditableCombo};
  Field SD{*this, "SD", FieldKind::RadioGroup};
  Field DiametrDC{*this, "DiametrDC", FieldKind::Text};
  Field MoshnostDC{*this, "MoshnostDC", FieldKind::Text};
  Field MoshnostTokDC{*this, "MoshnostTokDC", FieldKind::RadioGroup};
  Field TokDC{*this, "TokDC", FieldKind::Text};
  Field Soprotivlenie{*this, "Soprotivlenie", FieldKind::Text};
  Field NaprajenieDC{*this, "NaprajenieDC", FieldKind::Text};
  Field TemperaturaDC{*this, "TemperaturaDC", FieldKind::Text};
  Field PoteriDC{*this, "PoteriDC", FieldKind::Result};
  Field PoteriPDC{*this, "PoteriPDC", FieldKind::Result};
  Field RActivDC{*this, "RActivDC", FieldKind::Result};
  Field NaprajenieNDC{*this, "NaprajenieNDC", FieldKind::Result};
  Field OshibkaDC{*this, "OshibkaDC", FieldKind::Memo};

  // Tab "Переменный ток".
  Field MaterialAC{*this, "MaterialAC", FieldKind::DropDownList};
  Field DlinaAC{*this, "DlinaAC", FieldKind::Text};
  Field SechenieAC{*this, "SechenieAC", FieldKind::DropDownList};
  Field MoshnostAC{*this, "MoshnostAC", FieldKind::Text};
  Field MoshnostTokAC{*this, "MoshnostTokAC", FieldKind::RadioGroup};
  Field TokAC{*this, "TokAC", FieldKind::Text};
  Field NaprajenieAC{*this, "NaprajenieAC", FieldKind::Text};
  Field FazaAC{*this, "FazaAC", FieldKind::RadioGroup};
  Field KMoshnostAC{*this, "KMoshnostAC", FieldKind::Text};
  Field TemperaturaAC{*this, "TemperaturaAC", FieldKind::Text};
  Field PoteriAC{*this, "PoteriAC", FieldKind::Result};
  Field PoteriPAC{*this, "PoteriPAC", FieldKind::Result};
  Field RActivAC{*this, "RActivAC", FieldKind::Result};
  Field RMoshnostAC{*this, "RMoshnostAC", FieldKind::Result};
  Field NaprajenieNAC{*this, "NaprajenieNAC", FieldKind::Result};
  Field OshibkaAC{*this, "OshibkaAC", FieldKind::Memo};

  // Tab "Подбор кабеля".
  Field MaterialS{*this, "MaterialS", FieldKind::DropDownList};
  Field DlinaS{*this, "DlinaS", FieldKind::Text};
  Field MoshnostS{*this, "MoshnostS", FieldKind::Text};
  Field MoshnostTokS{*this, "MoshnostTokS", FieldKind::RadioGroup};
  Field TokS{*this, "TokS", FieldKind::Text};
  Field KMoshnostS{*this, "KMoshnostS", FieldKind::Text};
  Field FazaS{*this, "FazaS", FieldKind::RadioGroup};
  Field NaprajenieS{*this, "NaprajenieS", FieldKind::Text};
  Field DopPoteriS{*this, "DopPoteriS", FieldKind::Text};
  Field TemperaturaS{*this, "TemperaturaS", FieldKind::Text};
  Field SposobS{*this, "SposobS", FieldKind::DropDownList};
  Field SechenieS{*this, "SechenieS", FieldKind::Result};
  Field RActivS{*this, "RActivS", FieldKind::Result};
  Field NaprajenieNS{*this, "NaprajenieNS", FieldKind::Result};
  Field PoteriS{*this, "PoteriS", FieldKind::Result};
  Field PoteriPS{*this, "PoteriPS", FieldKind::Result};
  Field OshibkaS{*this, "OshibkaS", FieldKind::Memo};

  // The maker's credit line over the tabs.
  Field Label40{*this, "Label40", FieldKind::Label};

  // Form-wide handlers.
  void FormActivate(Object* Sender);
  void BitBtn1Click(Object* Sender);
  void KeyPress(Object* Sender, char32_t& Key);

  // Direct current.
  void RaschetDC(Object* Sender);
  void MoshnostDCChange(Object* Sender);
  void SechenieDCChange(Object* Sender);
  void SDClick(Object* Sender);
  void MoshnostTokDCClick(Object* Sender);

  // Alternating current.
  void RaschetAC(Object* Sender);
  void MoshnostACChange(Object* Sender);
  void MoshnostTokACClick(Object* Sender);
  void FazaACClick(Object* Sender);

  // Cable selection.
  void RaschetS(Object* Sender);
  void MoshnostSChange(Object* Sender);
  void MoshnostTokSClick(Object* Sender);
  void FazaSClick(Object* Sender);

  // Clearing routines: empty the tab's results and hide its error memo.
  void PrervatDC();
  void Prervat();
  void PrervatS();

 private:
  using Clearing = void (TForm2::*)();
  using Handler = void (TForm2::*)(Object*);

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
  void DeriveLoad(const LoadFields& tab, Object* Sender);
  void SwitchLoadMode(const LoadFields& tab);

  void BuildDCTab();
  void BuildACTab();
  void BuildSelectionTab();
  void WireEvents();

  // A refused input: the tab's results emptied and the message as the one
  // line of its memo.
  void ShowMessage(Clearing clear, Field& memo, std::string_view message);
  // The same for a power limit: the message ends in the limit in watts.
  void ShowPowerLimit(Clearing clear, Field& memo, std::string_view message, Real limit);
};

// Reads a field's text by the reading rule and stores it as a quantity.
Real Read(const Field& field);
// Reads a table cell by the reading rule.
Real Read(std::string_view text);
// Writes a quantity into a field by the writing rule with k decimals.
void Write(Field& field, Real value, int k);

// The maker's web address, opened by a click on the credit line.
inline constexpr std::string_view kMakerUrl = "https://poteri.example.org";
inline constexpr std::string_view kMakerCredit = "© Poteri, 2026";

}  // namespace poteri
