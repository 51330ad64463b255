#include "platform/common/worksheet/worksheet_words.h"

namespace vuk {
namespace {

using S = const std::string&;
#define MINUS " \xE2\x88\x92 "  // a minus sign between blanks
#define TIMES "\xC2\xB7"        // a middle dot

const WorksheetWords kWords[] = {
    {
        "Scheda: l'asta che scorre su due guide",
        "Nome ______________________________   Classe __________   Data ______________",
        "Un'asta rigida AB scorre con l'estremo A sulla guida verticale e l'estremo B su quella "
        "orizzontale. Le figure sono la lezione in alcuni suoi momenti: le normali alle guide in "
        "A e in B (marrone) si incontrano nel centro istantaneo di rotazione I; i punti lasciati "
        "formano la base (magenta), la rulletta (nero) e la traccia di P (ciano). Le coordinate "
        "hanno l'origine O nell'incrocio delle guide e la y verso l'alto; \xCE\xB8 \xC3\xA8 "
        "l'angolo dell'asta dalla guida verticale, come \xC3\xA8 disegnata.",
        "momento",
        "I",
        "I sull'asta",
        "I numeri nei momenti delle figure",
        "Domande: prevedi prima di guardare",
        "Soluzioni",
        "I valori sono quelli delle figure, con una cifra decimale; vuk --numbers li d\xC3\xA0 "
        "tutti, per ogni momento della lezione, in un file CSV.",
        [](S moment, S centre) {
          return "Nella figura \xC2\xAB" + moment +
                 "\xC2\xBB il centro istantaneo \xC3\xA8 I = " + centre +
                 ". Dove sar\xC3\xA0 alla posizione seguente? Segnalo sulla figura e scrivine "
                 "le coordinate.";
        },
        [](S moment, S centre) {
          return "Alla posizione seguente (" + moment + ") I = " + centre + ".";
        },
        "Su quale curva stanno i centri istantanei nel piano fisso (la base)? E visti "
        "dall'asta (la rulletta)? Con quale centro e quale raggio?",
        [](S L, S halfL) {
          return "La base \xC3\xA8 la circonferenza di centro O e raggio L = " + L +
                 "; la rulletta \xC3\xA8 la circonferenza che ha l'asta per diametro, di raggio "
                 "L/2 = " + halfL + ", e rotola senza strisciare dentro la base.";
        },
        "Il programma disegna in ciano la traccia di P, un'ellisse di centro O. Prevedi i suoi "
        "semiassi: quello orizzontale, L" MINUS "CP, e quello verticale, CP, con CP = AP" TIMES
        "cos ANG.",
        [](S across, S up) {
          return "Semiasse orizzontale L" MINUS "CP = " + across + ", verticale CP = " + up + ".";
        },
        "Il punto dell'asta a distanza AP da A descrive anch'esso un'ellisse di centro O. "
        "Prevedi i suoi semiassi, AP (orizzontale) e L" MINUS "AP (verticale). \xC3\x88 la "
        "traccia che il programma disegna?",
        [](S AP, S LminusAP, S drawnAcross, S drawnUp) {
          return "Semiassi AP = " + AP + " e L" MINUS "AP = " + LminusAP +
                 ". Non \xC3\xA8 la traccia ciano, che ha semiassi " + drawnAcross + " e " +
                 drawnUp + ": quella \xC3\xA8 del punto a distanza CP da B, preso con la fase T.";
        },
        "Che cosa descrive il punto P nel mezzo dell'asta (AP = L/2)?",
        [](S halfL) {
          return "Una circonferenza di centro O e raggio L/2 = " + halfL +
                 ": i due semiassi sono uguali.";
        },
    },
    {
        "Worksheet: a rod sliding on two guides",
        "Name ______________________________   Class __________   Date ______________",
        "A rigid rod AB slides with its end A on the vertical guide and its end B on the "
        "horizontal one. The pictures are the lesson at some of its moments: the normals to the "
        "guides at A and at B (brown) meet at the instantaneous centre of rotation I; the points "
        "left behind make the fixed centrode (magenta), the moving centrode (black) and the path "
        "of P (cyan). The coordinates have their origin O where the guides cross, y upwards; "
        "\xCE\xB8 is the rod's angle from the vertical guide, as drawn.",
        "moment",
        "I",
        "I on the rod",
        "The numbers at the moments of the pictures",
        "Questions: predict before you look",
        "Answer key",
        "The values are those of the pictures, to one decimal; vuk --numbers gives them all, for "
        "every moment of the lesson, as a CSV file.",
        [](S moment, S centre) {
          return "In the picture \xE2\x80\x9C" + moment +
                 "\xE2\x80\x9D the instantaneous centre is I = " + centre +
                 ". Where will it be at the next position? Mark it on the picture and write down "
                 "its coordinates.";
        },
        [](S moment, S centre) {
          return "At the next position (" + moment + ") I = " + centre + ".";
        },
        "On what curve do the instantaneous centres lie in the fixed plane (the fixed centrode)? "
        "And seen from the rod (the moving centrode)? With what centre and radius?",
        [](S L, S halfL) {
          return "The fixed centrode is the circle about O of radius L = " + L +
                 "; the moving centrode is the circle with the rod as its diameter, of radius "
                 "L/2 = " + halfL + ", and it rolls without slipping inside the fixed one.";
        },
        "The program draws the path of P in cyan, an ellipse about O. Predict its half-axes: "
        "the horizontal one, L" MINUS "CP, and the vertical one, CP, where CP = AP" TIMES
        "cos ANG.",
        [](S across, S up) {
          return "Horizontal half-axis L" MINUS "CP = " + across + ", vertical CP = " + up + ".";
        },
        "The point of the rod at distance AP from A moves on an ellipse about O too. Predict its "
        "half-axes, AP (horizontal) and L" MINUS "AP (vertical). Is it the path the program "
        "draws?",
        [](S AP, S LminusAP, S drawnAcross, S drawnUp) {
          return "Half-axes AP = " + AP + " and L" MINUS "AP = " + LminusAP +
                 ". It is not the cyan path, whose half-axes are " + drawnAcross + " and " +
                 drawnUp +
                 ": that is the path of the point at distance CP from B, taken at the "
                 "phase T.";
        },
        "What does the point P at the rod's midpoint (AP = L/2) draw?",
        [](S halfL) {
          return "A circle about O of radius L/2 = " + halfL + ": its two half-axes are equal.";
        },
    },
};

}  // namespace

const WorksheetWords& WorksheetWordsOf(Language language) {
  return kWords[language == Language::Italian ? 0 : 1];
}

}  // namespace vuk
