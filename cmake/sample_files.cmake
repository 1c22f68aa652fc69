# The files of the sample manual, by their paths inside sample/. Only these are
# installed, packaged and copied for `make run`: anything else in sample/ (a
# save file, an editor's backup) is the user's and stays where it is. A test
# checks that this list is exactly what the sample generator makes.
set(PENDREL_SAMPLE_FILES
  REVuruv annex.mnu chapter.mnu credits.doc index.doc main.mnu paged.doc screen.doc terms.idx
  docs/foreward.doc docs/toc.doc docs/postscrpt.doc
  docs/chap01.doc docs/chap02.doc docs/chap03.doc docs/chap04.doc docs/chap05.doc docs/chap06.doc docs/chap07.doc
  docs/chap08.doc docs/chap09.doc docs/chap10.doc docs/chap11.doc docs/chap12.doc docs/chap13.doc docs/chap14.doc
  docs/chapa.doc docs/chapb.doc docs/chapc.doc docs/chapd.doc docs/chape.doc docs/chapf.doc)
