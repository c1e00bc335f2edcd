#include "model/infiltration/Bemessungseingaben.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/RigolenFuellkoerper.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/RHB.h"
#include "platform/Number.h"

#include <cmath>

namespace {

UxString Zahl(const char* muster, double wert) { return UxString(platform::FormatDouble(muster, wert)); }

// "Bezeichnung Wert Einheit", the parts joined by ", ".
void Dazu(UxString& text, const UxString& teil)
{
    if (!text.IsEmpty()) text += UxString(", ");
    text += teil;
}

void Drossel(SBemessungsEingaben& e, double qM3s, bool nachFlaeche, double spendeM3sHa)
{
    e.fDrossel = qM3s * 1000.0;
    if (nachFlaeche) e.fDrosselSpende = spendeM3sHa * 1000.0;
}

void Rigole(SBemessungsEingaben& e, CRigoleBasis& r)
{
    e.fKf = r.getKfWert();
    e.fN = r.fNBem;
    e.fFZ = r.fFZ;
    // An element without an outlet is designed without its throttle, and says so.
    if (r.HatDrossel())
        Drossel(e, r.fMaxQDrossel, r.bGebietsDrosselAuto != 0, r.GetGebietsDrossel());
    else
        Dazu(e.sWeitere, UxString("ohne Drossel (unvernetzt)"));
    // The fill chosen from the table; the element's own copy names it only where the user
    // gave it sizes of its own. The design reads the element's storage coefficient.
    e.sFuellung = r.GetFuellkoerper().sName;
    if (e.sFuellung.IsEmpty()) e.sFuellung = CRigoleBasis::FuellkoerperTyp(r.iFuellkoerper).sName;
    e.fSpeicherKoeff = r.fSpeicherKoeff;
    e.fErsatzSpeicherKoeff = r.fErsatzSpeicherKoeff;
    if (r.iDN > 0) Dazu(e.sWeitere, UxString("Rohr DN ") + Zahl("%.0f", r.iDN));
    if (r.iAnzahlSchaechte > 0)
        Dazu(e.sWeitere, Zahl("%.0f", r.iAnzahlSchaechte) +
                             UxString(r.iAnzahlSchaechte == 1 ? " Schacht" : " Sch\xe4" "chte"));
}

SBemessungsTeil Teil(const char* name, CBecken& b, double kf)
{
    SBemessungsTeil t;
    t.sTeil = UxString(name);
    t.groesse = b.CBecken::GetGroesse();
    t.fKf = kf;
    t.fVolumenErf = b.fVolumenBem;
    return t;
}

} // namespace

SBemessungsEingaben::SBemessungsEingaben()
    : fKf(NAN), fN(NAN), fFZ(NAN), fDrossel(NAN), fDrosselSpende(NAN), fSpeicherKoeff(NAN), fErsatzSpeicherKoeff(NAN)
{
}

std::vector<SBemessungsEingaben> Bemessungseingaben(CTarveloObjekt* model)
{
    std::vector<SBemessungsEingaben> zeilen;
    if (!model || !model->BeckenListe) return zeilen;
    for (CObjekt* o : *model->BeckenListe) {
        auto* b = dynamic_cast<CBecken*>(o);
        if (!b) continue;
        SBemessungsEingaben e;
        e.pBecken = b;
        e.sName = b->getName();
        if (auto* mr = dynamic_cast<CMRBasisElement*>(b)) {
            Rigole(e, *mr);
            // A Sorvan element is built of its parts: the blocks are its fill, and the counts
            // make the lengths the rows print.
            if (auto* s = dynamic_cast<CSorvan*>(b)) {
                const CRigolenFuellkoerper& f = s->GetFuellkoerper();
                e.sFuellung = UxString("Speicherbl\xf6" "cke ") + Zahl("%.2f", f.fLaenge) + UxString(" \xd7 ") +
                              Zahl("%.2f", f.fBreite) + UxString(" \xd7 ") + Zahl("%.2f", f.fHoehe) + UxString(" m");
                const int enden = (s->bSLinks ? 1 : 0) + (s->bSRechts ? 1 : 0);
                UxString teile = Zahl("%.0f", enden) + UxString(enden == 1 ? " Endteil, " : " Endteile, ") +
                                 Zahl("%.0f", s->iMitTeil) + UxString(s->iMitTeil == 1 ? " Mittelteil" : " Mittelteile");
                if (s->ReihenGebenRigole())
                    teile += UxString(", ") + Zahl("%.0f", s->iAnzahlModule) + UxString(" Bl\xf6" "cke in ") +
                             UxString(s->iRlTyp == 0 ? "einer Reihe" : "zwei Reihen");
                Dazu(e.sWeitere, teile);
            }
            // Both parts with their own sizes: the trench's own volume, not the element's sum.
            // Each kind names its parts as its user knows them: a soil filter basin's swale is
            // the retention space over the filter, its trench the storage below.
            const bool filter = dynamic_cast<CBodenfilterbecken*>(b) != nullptr;
            if (CMulde* mulde = mr->GetMulde()) {
                const char* name = filter ? "Retentionsraum" : dynamic_cast<CSorvan*>(b) ? "Bett" : "Mulde";
                SBemessungsTeil oben = Teil(name, *mulde, mulde->getKfWert());
                oben.fVolumen = mulde->getVolumen();
                e.teile.push_back(oben);
            }
            SBemessungsTeil unten = Teil(filter ? "Speicher" : "Rigole", *mr, mr->getKfWert());
            unten.fVolumen = mr->CRigoleBasis::getVolumen();
            e.teile.push_back(unten);
            // The parts' required volumes are those of the element's design, as its row.
            if (mr->EntwurfsStand() != CBecken::EEntwurf::Aktuell)
                for (SBemessungsTeil& t : e.teile)
                    t.fVolumenErf = NAN;
        } else if (auto* r = dynamic_cast<CRigoleBasis*>(b)) {
            Rigole(e, *r);
        } else if (auto* m = dynamic_cast<CMulde*>(b)) {
            e.fKf = m->getKfWert();
            e.fN = m->fNBem;
            e.fFZ = m->fFZ;
        } else if (auto* f = dynamic_cast<CFlaechenVersickerung*>(b)) {
            e.fKf = f->getKfWert();
            e.fN = f->fNBem;
            Dazu(e.sWeitere, UxString("Fugenanteil ") + Zahl("%.1f", f->fFugenanteil) + UxString(" %"));
            Dazu(e.sWeitere, UxString("Regendauer ") + Zahl("%.0f", f->fDauerMass) + UxString(" min"));
        } else if (auto* s = dynamic_cast<CSchachtVersickerung*>(b)) {
            e.fKf = s->getKfWert();
            e.fN = s->fNBem;
            e.fFZ = s->fFZ;
            Dazu(e.sWeitere, UxString("DN ") + Zahl("%.0f", s->iDNSchacht));
            Dazu(e.sWeitere, UxString("Filterschicht ") + Zahl("%.2f", s->fDFilter) + UxString(" m"));
        } else if (auto* rhb = dynamic_cast<CRHB*>(b)) {
            e.fN = rhb->fNBem;
            e.fFZ = rhb->fFZ;
            Drossel(e, rhb->MaxQdr, rhb->GEBDROSAUT != 0, rhb->GEBDROS);
            Dazu(e.sWeitere, UxString("Flie\xdfzeit ") + Zahl("%.0f", rhb->TF) + UxString(" min"));
            Dazu(e.sWeitere, UxString("Abminderungsfaktor ") + Zahl("%.3f", rhb->fFA));
        } else if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(b)) {
            // The yield is figured from these; the demand is the withdrawal's.
            Dazu(e.sWeitere, UxString("Jahresniederschlag ") + Zahl("%.0f", z->fNJahr) + UxString(" mm/a"));
            Dazu(e.sWeitere, UxString("Abflussbeiwert ") + Zahl("%.2f", z->fPsiM));
            Dazu(e.sWeitere, UxString("Ertrag ") + Zahl("%.1f", z->Ertrag()) + UxString(" m\xb3/a"));
            if (CEntnahme* entnahme = z->GetEntnahme())
                Dazu(e.sWeitere, UxString("Bedarf ") + Zahl("%.1f", entnahme->fBedarfRW) + UxString(" m\xb3/a"));
        }
        zeilen.push_back(std::move(e));
    }
    return zeilen;
}
