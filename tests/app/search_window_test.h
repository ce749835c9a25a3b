/*
 * Declares the search window's Qt Test slots. Qt Test runs each as one test, feeding a slot whose
 * name ends in _data rows to its namesake without that suffix.
 */
#pragma once

#include <QObject>

class SearchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstShowingListsEveryDocumentAndNoFolder();
    void searchesFindByWordsAndDates_data();
    void searchesFindByWordsAndDates();
    void theSearchFieldKeepsUpperCase();
    void typingStartsInTheTagWordField();
    void returnSearchesOnlyFromTheSearchControls();
    void acceptingACompletionWithReturnSearchesItsWords_data();
    void acceptingACompletionWithReturnSearchesItsWords();
    void theDocumentsColumnsFitTheGrid();
    void resultsLeadIntoTheBrowseWindowAndStay();
    void theClosePictureEmptiesTheDocumentsOnly();
};
